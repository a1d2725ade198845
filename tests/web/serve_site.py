"""Serves a built site on 127.0.0.1 for the run of the page tests from a server, until it is
ended, and prints its address (http://127.0.0.1:PORT/) as its first line of output. Without
the service worker (sw.js is not found), whose cache would answer for the network that some
tests take away; offline_test.py tests the worker.

  python3 serve_site.py SITE
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.split("?")[0] == "/sw.js":
            self.send_error(404)
            return
        super().do_GET()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1]))
print(f"http://127.0.0.1:{server.server_port}/", flush=True)
server.serve_forever()

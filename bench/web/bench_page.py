"""Figures of the page in headless Chromium, printed as "key value" lines for bench-web.sh.

  ready_ms N        median over N loads from disk of the time from navigation start to the
                    moment a check can run (the page's "brimt-ready" mark, Chromium's clock)
  ready_sw_ms N     the same over N loads from the service worker's cache, after one visit
                    to the site served on 127.0.0.1, with the server stopped
  long NAME MS      median time of one check of the text in file NAME.txt in the browser,
                    after a warm-up
  floor NAME MS     median time of a JavaScript loop that reads every unit of the same text
                    with charCodeAt, timed the same way in the same run: the hand-over's
                    floor, which no way into the module beats
  typical PER_S     check runs per second over the typical equations, one per line

Run with Debian's /usr/bin/python3: python3 bench_page.py SITE TEXTS_DIR LOADS REPETITIONS
"""
import functools
import http.server
import pathlib
import statistics
import sys
import threading

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "lib"))
import chromium  # from scripts/lib, put on the path just above

site, texts, loads, repetitions = (pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]),
                                   int(sys.argv[3]), int(sys.argv[4]))

driver = chromium.start()
driver.set_script_timeout(600)
ready = "return performance.getEntriesByName('brimt-ready').map(e => e.startTime)[0]"
try:
    times = []
    for _ in range(loads):
        # A fresh document each time; the browser's cache is what a second visit meets.
        driver.get("about:blank")
        driver.get(site.joinpath("index.html").as_uri())
        times.append(WebDriverWait(driver, 30).until(lambda d: d.execute_script(ready)))
    print(f"ready_ms {statistics.median(times):.1f} {' '.join(f'{t:.1f}' for t in times)}")

    # Warmed up as the native benchmark is, for at least 0.2 s: the engine compiles the
    # module's hot functions again, better, while they run, and uses that code only from
    # their next call. Chromium's clock moves in steps of 0.1 ms, so a sample times as
    # many checks in a row as fill about 10 ms, and counts their mean.
    # The check, or the loop that reads every unit (the floor), the result kept where the
    # engine cannot see it unused.
    time_one = """
      const [text, repetitions, what, done] = arguments;
      const floor = (t) => {
        let sum = 0;
        for (let i = 0; i < t.length; ++i) sum += t.charCodeAt(i);
        return sum;
      };
      BrimtChecker().then((c) => {
        const run = what === 'floor' ? floor : c.check;
        window.benchSink = 0;
        const warm = performance.now();
        let checks = 0;
        do {
          window.benchSink += run(text) ? 1 : 0;
          ++checks;
        } while (checks < 2 || performance.now() - warm < 200);
        const batch = Math.max(1, Math.ceil(10 / ((performance.now() - warm) / checks)));
        const times = [];
        for (let i = 0; i < repetitions; ++i) {
          const start = performance.now();
          for (let k = 0; k < batch; ++k) window.benchSink += run(text) ? 1 : 0;
          times.push((performance.now() - start) / batch);
        }
        times.sort((a, b) => a - b);
        done(times[Math.floor(times.length / 2)]);
      });"""
    for path in sorted(texts.glob("long-*.txt")):
        text = path.read_text(encoding="utf-8").rstrip("\n")
        # The two alternate, so that a busy moment of the machine falls on both alike.
        for what in ("long", "floor"):
            ms = driver.execute_async_script(time_one, text, repetitions, what)
            print(f"{what} {path.stem[5:]} {ms:.3f}")

    equations = texts.joinpath("typical.txt").read_text(encoding="utf-8").splitlines()
    per_s = driver.execute_async_script("""
      const [equations, repetitions, done] = arguments;
      BrimtChecker().then((c) => {
        const rates = [];
        for (let r = 0; r <= repetitions; ++r) {
          const start = performance.now();
          for (const e of equations) c.check(e);
          if (r > 0) rates.push(equations.length / ((performance.now() - start) / 1000));
        }
        rates.sort((a, b) => a - b);
        done(rates[Math.floor(rates.length / 2)]);
      });""", equations, repetitions)
    print(f"typical {per_s:.0f}")

    # Last, so that the checks above run on the page opened from disk.
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_port}/index.html"
    try:
        driver.get(url)
        WebDriverWait(driver, 30).until(lambda d: d.execute_script(
            "return document.getElementById('offline-status').textContent !== ''"))
    finally:
        # Nothing but the worker's cache answers the loads that are timed.
        server.shutdown()
        server.server_close()
    times = []
    for _ in range(loads):
        driver.get("about:blank")
        driver.get(url)
        times.append(WebDriverWait(driver, 30).until(lambda d: d.execute_script(ready)))
        assert driver.execute_script("return navigator.serviceWorker.controller !== null")
    print(f"ready_sw_ms {statistics.median(times):.1f} {' '.join(f'{t:.1f}' for t in times)}")
finally:
    driver.quit()

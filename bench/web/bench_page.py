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
    # The check and the loop that reads every unit (the floor), on one and the same string,
    # their samples taking turns: a string handed over twice may be kept two ways, which read
    # at two speeds, and a busy moment of the machine falls on both alike. The results are
    # kept where the engine cannot see them unused.
    time_both = """
      const [text, repetitions, done] = arguments;
      const floor = (t) => {
        let sum = 0;
        for (let i = 0; i < t.length; ++i) sum += t.charCodeAt(i);
        return sum;
      };
      BrimtChecker().then((c) => {
        const runs = [c.check, floor];
        window.benchSink = 0;
        const batches = runs.map((run) => {
          const warm = performance.now();
          let checks = 0;
          do {
            window.benchSink += run(text) ? 1 : 0;
            ++checks;
          } while (checks < 2 || performance.now() - warm < 200);
          return Math.max(1, Math.ceil(10 / ((performance.now() - warm) / checks)));
        });
        const times = [[], []];
        for (let i = 0; i < repetitions; ++i) {
          runs.forEach((run, r) => {
            const start = performance.now();
            for (let k = 0; k < batches[r]; ++k) window.benchSink += run(text) ? 1 : 0;
            times[r].push((performance.now() - start) / batches[r]);
          });
        }
        done(times.map((t) => t.sort((a, b) => a - b)[Math.floor(t.length / 2)]));
      });"""
    for path in sorted(texts.glob("long-*.txt")):
        text = path.read_text(encoding="utf-8").rstrip("\n")
        check_ms, floor_ms = driver.execute_async_script(time_both, text, repetitions)
        print(f"long {path.stem[5:]} {check_ms:.3f}")
        print(f"floor {path.stem[5:]} {floor_ms:.3f}")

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

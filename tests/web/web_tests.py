"""Browser tests: the built site in headless Chromium against the native scripted host.

Run with Debian's Python (it has selenium): /usr/bin/python3 tests/web/web_tests.py
"""
import base64
import io
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
import browser  # noqa: E402

CLOCK = "time 1700000000\n"
# Every topic in every mode, started with typical numbers (as the gallery starts them).
STARTS = {
    2769: "type 102 3\npress 101\ntick 5", 2770: "type 102 4\npress 101",
    2771: "type 105 5\ntype 106 3\npress 101", 2772: "type 105 5\ntype 106 3\npress 101",
    2773: "press 112", 2774: "type 115 60\npress 116",
    2775: "type 117 12\ntype 118 5\npress 101", 2776: "select 142 3", 2777:
    "type 131 2\ntype 132 5\npress 101", 2778: "", 2779: "select 142 1", 2780: "press 144",
    2781: "type 114 7\npress 101", 2782: "type 114 5\npress 101",
    2783: "type 153 50\ntype 154 10\npress 101",
    2784: "type 153 12\ntype 156 10\ntype 157 2\npress 101",
    2785: "type 153 1000\ntype 154 50\npress 101", 2786: "type 153 100\ntype 156 12.5\npress 101",
    2787: "press 127", 32789: "click 103 90\ntype 114 7\npress 101",
}
PUZZLE = "command 2768\n" + "".join(f"click {x} {y}\n" for x, y in
                                     [(560, 300), (600, 340), (640, 380), (520, 260), (700, 420)])


def normalised(text):
    """The state without what names the host (the glossary's path)."""
    state = json.loads(text)
    for h in state.get("help", []):
        h["file"] = os.path.basename(h["file"])
    return state


def button_with_text(window, text):
    for c in window["controls"]:
        if c["kind"] == "button" and c["text"] == text:
            return c["id"]
    return None


class Site(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = browser.server()
        cls.url = cls.server.__enter__()
        cls.driver = browser.chromium(1600, 1000)  # room for the whole desk at scale 1

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.__exit__(None, None, None)

    def load(self):
        self.driver.get(self.url)
        browser.wait_ready(self.driver)

    def eventually(self, condition, seconds=10):
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return True
            time.sleep(0.05)
        return False

    def assertSameAsNative(self, script):
        native = normalised(browser.native_state(script))
        self.load()
        error = browser.run_script(self.driver, script)
        self.assertIsNone(error, script)
        self.assertEqual(normalised(browser.web_state(self.driver)), native, script)
        return native

    def test_every_topic_drill_and_the_puzzle_match_native(self):
        # Each page has the native state, and its canvas the native picture.
        def same(script):
            state = self.assertSameAsNative(script)
            self.assertCanvasMatchesNative(script)
            return state
        for command, start in STARTS.items():
            with self.subTest(command=command):
                script = f"{CLOCK}command {command}\n{start}\n"
                state = same(script)
                drill = button_with_text(state["windows"][-1], "ドリル")
                if drill:
                    opened = same(script + f"press {drill}\n")
                    answer = button_with_text(opened["windows"][-1], "答え")
                    if answer:
                        same(script + f"press {drill}\npress {answer}\n")
        with self.subTest("puzzle"):
            self.assertSameAsNative(CLOCK + PUZZLE)

    def test_the_warm_up_when_idle_leaves_no_trace(self):
        # Once idle, the program and the page run windows' code out of sight; so they do for a
        # topic the pointer rests on in the menu.
        self.load()
        for mark, point in (("velorin-warmed", False), ("velorin-prepared", True)):
            if point:
                menu = "//li[.//button[@data-command='2772']]/button"
                self.driver.find_element(By.XPATH, menu).click()
                item = self.driver.find_element(By.CSS_SELECTOR, "button[data-command='2772']")
                ActionChains(self.driver).move_to_element(item).perform()
            self.driver.execute_async_script(
                "const [mark, done] = arguments;"
                "const wait = () => performance.getEntriesByName(mark).length"
                "  ? done() : setTimeout(wait, 50);"
                "wait();", mark)
            self.assertEqual(normalised(browser.web_state(self.driver)),
                             normalised(browser.native_state("")))
            self.assertEqual(self.driver.execute_script(
                "return document.getElementById('dialogs').children.length"), 0)

    def test_a_kept_start_gives_way_to_the_program_when_it_differs(self):
        # A visit shows at once the view and menu built with the page, or kept from the last
        # visit when they differed; the program's own first state replaces them when it differs,
        # and a kept start the page cannot read is passed over without an error.
        self.load()
        self.driver.execute_script("localStorage.clear()")
        self.load()  # the built start is the program's: nothing to keep
        self.assertIsNone(self.driver.execute_script("return localStorage.getItem('velorin-start')"))
        view = "return document.querySelector('#view canvas').toDataURL()"
        self.assertTrue(self.eventually(lambda: self.driver.execute_script(
            "return document.fonts.status === 'loaded'")))
        drawn = self.driver.execute_script(view)
        line = {"op": "line", "from": [0, 0], "to": [99, 99],
                "pen": {"style": "solid", "width": 1, "color": "#000000"}}
        state = {"caption": "古い見出し", "checked": [], "exited": False, "windows": [
            {"kind": "view", "client": [800, 600], "paints": 1, "ops": [line], "reading": ""}]}
        stale = "localStorage.setItem('velorin-start', %s)" % json.dumps(json.dumps(
            {"sync": json.dumps({"serials": [], "dialogs": [], "state": state}),
             "menu": json.dumps({"items": []})}))
        unreadable = "localStorage.setItem('velorin-start', '{\"sync\": \"{}\", \"menu\": \"[]\"}')"
        for kept in (stale, unreadable):
            self.driver.execute_script(kept)
            self.load()
            self.assertTrue(self.eventually(
                lambda: self.driver.find_elements(By.CSS_SELECTOR, "#menubar button")
                and self.driver.execute_script(view) == drawn), "the kept view stayed")
            self.assertEqual(self.driver.execute_script(
                "return [document.title, document.querySelectorAll('#view canvas').length,"
                " document.getElementById('error').hidden,"
                " JSON.parse(JSON.parse(localStorage.getItem('velorin-start')).sync).state.caption]"),
                [json.loads(browser.native_state(""))["caption"], 1, True,
                 json.loads(browser.native_state(""))["caption"]])

    def test_script_errors_and_the_ended_program_read_as_native(self):
        self.load()
        error = browser.run_script(self.driver, "command 2772\ntype 105 5\npress 999\n")
        self.assertEqual(error, "velorin: script line 3: press: no control 999 in the top window")
        # The lines after the exit command still run, against the ended program.
        self.load()
        self.assertIsNone(browser.run_script(self.driver, "command 57665\nrender state.json\n"))
        self.assertTrue(json.loads(browser.web_state(self.driver))["exited"])
        self.assertTrue(self.driver.find_element(By.ID, "ended").is_displayed())

    def test_mouse_and_keys_work_out_combinations_like_the_desktop(self):
        self.load()
        self.driver.find_element(By.XPATH, "//button[@class='top' and contains(., '学習選択')]").click()
        # A click on a submenu's title opens it, also when the pointer passed over it first.
        sub = self.driver.find_element(By.XPATH, "//button[contains(@class, 'sub') and contains(., '場合の数')]")
        ActionChains(self.driver).move_to_element(sub).click().perform()
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, "button[data-command='2770']").is_displayed())
        self.driver.find_element(By.CSS_SELECTOR, "button[data-command='2772']").click()
        for control, digits in ((105, "5"), (106, "3")):
            box = browser.top_control(self.driver, control)
            box.send_keys(Keys.CONTROL, "a")
            box.send_keys(digits)
        browser.top_control(self.driver, 101).click()
        state = json.loads(browser.web_state(self.driver))
        native = json.loads(browser.native_state("command 2772\ntype 105 5\ntype 106 3\npress 101\n"))
        self.assertEqual(state["windows"][-1]["ops"], native["windows"][-1]["ops"])
        # Enter in an edit box works the answer out as 開始 does.
        box = browser.top_control(self.driver, 106)
        box.send_keys(Keys.BACKSPACE, "2", Keys.ENTER)
        texts = [o["text"] for o in json.loads(browser.web_state(self.driver))["windows"][-1]["ops"]
                 if o["op"] == "text"]
        self.assertIn("10", " ".join(texts))
        self.assertCanvasMatchesNative("command 2772\ntype 105 5\ntype 106 2\npress 101\n")
        # The close box ends the dialog; the keyboard opens the menu again.
        self.driver.find_element(By.CSS_SELECTOR, f"{browser.OPEN_DIALOG} .close").click()
        body = self.driver.find_element(By.TAG_NAME, "body")
        body.send_keys(Keys.ALT, "g")
        self.driver.switch_to.active_element.send_keys("k")
        reopened = json.loads(browser.web_state(self.driver))["windows"][-1]
        self.assertEqual(reopened.get("template"), 104)
        # It opens on the controls the closed one had: they show the new window, not the old one.
        for control in (105, 106):
            text = next(c["text"] for c in reopened["controls"] if c["id"] == control)
            self.assertEqual(browser.top_control(self.driver, control).get_attribute("value"), text)
        self.assertIn(self.driver.switch_to.active_element,
                      self.driver.find_elements(By.CSS_SELECTOR, f"{browser.OPEN_DIALOG} *"))
        self.assertCanvasMatchesNative("command 2772\n")
        # Closed dialogs wait hidden on the page; one taken back under a newer open one is moved
        # above it, and only the open ones can be seen or hit, the top one last.
        self.assertIsNone(browser.run_script(
            self.driver, "press 133\nclose\nclose\ncommand 2771\npress 133\n"))
        shown = self.driver.execute_script(
            "const open = [...document.querySelectorAll('#dialogs .dialog')].filter((d) =>"
            "  getComputedStyle(d).visibility === 'visible');"
            "const top = open[open.length - 1].querySelector('h2'), r = top.getBoundingClientRect();"
            "return [open.map((d) => d.querySelector('h2').textContent), open.map((d) => d.classList.contains('top')),"
            "  top.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2))];")
        self.assertEqual(shown, [["順  列", "ドリル"], [False, True], True])

    def test_the_puzzle_plays_from_the_keyboard(self):
        self.load()
        self.assertIsNone(browser.run_script(self.driver, "time 0\n"))  # the deal the native run gets
        body = self.driver.find_element(By.TAG_NAME, "body")
        body.send_keys(Keys.ALT, "p")  # パズル(P) on the menu bar
        view = self.driver.find_element(By.CSS_SELECTOR, "#view canvas.page")
        view.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_DOWN, Keys.ENTER)
        web = json.loads(browser.web_state(self.driver))
        native = json.loads(browser.native_state("command 2768\nclick 432 316\n"))
        self.assertEqual(web["windows"][0]["ops"], native["windows"][0]["ops"])
        self.assertEqual(web["windows"][0]["paints"], native["windows"][0]["paints"])

    def test_the_replay_draws_every_kind_of_op(self):
        # One op of every kind, as the program's JSON writer writes them; the replay throws on a
        # name it does not know.
        with open(os.path.join(os.path.dirname(__file__), "every_op.json"), encoding="utf-8") as f:
            ops = json.load(f)
        with open(os.path.join(browser.ROOT, "web", "canvas.js"), encoding="utf-8") as f:
            module = f.read()  # the site has it only inside its one script
        self.load()
        result = self.driver.execute_async_script(
            "const [ops, module, done] = arguments;"
            "import(URL.createObjectURL(new Blob([module], { type: 'text/javascript' })))"
            ".then(({ replay, OPS }) => {"
            "  const ctx = document.createElement('canvas').getContext('2d');"
            "  const failed = [];"
            "  for (const op of ops) {"
            "    try { replay(ctx, [op], 200, 200, '#ffffff'); } catch (e) { failed.push(op.op + ': ' + e); }"
            "  }"
            "  try { replay(ctx, [{ op: 'blob' }], 10, 10, '#ffffff'); failed.push('blob drawn'); } catch {}"
            "  done({ failed, names: OPS });"
            "}, (e) => done({ failed: [String(e)], names: [] }));", ops, module)
        self.assertEqual(result["failed"], [])
        self.assertEqual(sorted(set(op["op"] for op in ops)), sorted(result["names"]))

    def assertCanvasMatchesNative(self, script):
        # Pages in a font that was still loading are drawn again once it has come.
        data = self.driver.execute_async_script(
            "const done = arguments[0];"
            "document.fonts.ready.then(() => requestAnimationFrame(() => {"
            f"  const c = [...document.querySelectorAll('{browser.OPEN_DIALOG} canvas.page')].pop();"
            "  done(c.toDataURL('image/png')); }));")
        web = Image.open(io.BytesIO(base64.b64decode(data.split(",")[1]))).convert("RGB")
        with tempfile.TemporaryDirectory() as tmp:
            png = os.path.join(tmp, "page.png")
            browser.native_state(script + f"render {png}\n")
            native = Image.open(png).convert("RGB")
            state = json.loads(browser.native_state(script))
        self.assertEqual(web.size, native.size)
        self.assertGreater(len(set(web.getdata())), 2, "the canvas is blank")
        # Controls are HTML on the web and drawn into the native picture: compare the page only.
        masked = set()
        for c in state["windows"][-1]["controls"]:
            x, y, w, h = c["rect"]
            masked.update((i, j) for i in range(x - 2, x + w + 2) for j in range(y - 2, y + h + 2))
        wp, npx = web.load(), native.load()
        differ = total = 0
        for j in range(web.size[1]):
            for i in range(web.size[0]):
                if (i, j) in masked:
                    continue
                total += 1
                if max(abs(a - b) for a, b in zip(wp[i, j], npx[i, j])) > 96:
                    differ += 1
        self.assertLess(differ / total, 0.02, f"{differ} of {total} pixels differ")

    def test_read_aloud_speaks_the_reading_in_japanese_and_stops_with_the_window(self):
        stub = """window.__spoken = []; window.__cancelled = 0;
            Object.defineProperty(window, 'speechSynthesis', { value: {
              getVoices: () => [{ lang: 'ja-JP', name: 'stub' }],
              speak: (u) => window.__spoken.push({ text: u.text, lang: u.lang }),
              cancel: () => { window.__cancelled += 1; } } });"""
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                             {"source": stub})
        try:
            self.load()
            self.assertIsNone(browser.run_script(
                self.driver, "command 2772\ntype 105 5\ntype 106 2\npress 101\n"))
            reading = json.loads(browser.web_state(self.driver))["windows"][-1]["reading"]
            self.assertTrue(reading)
            canvas = self.driver.find_element(By.CSS_SELECTOR, f"{browser.OPEN_DIALOG} canvas.page")
            self.assertEqual(canvas.get_attribute("aria-label"), reading)
            ActionChains(self.driver).context_click(canvas).perform()
            self.driver.find_element(By.XPATH, "//ul[@class='page-menu']//button[starts-with(., '読み上げ')]").click()
            self.assertEqual(self.driver.execute_script("return window.__spoken"),
                             [{"text": reading, "lang": "ja-JP"}])
            before = self.driver.execute_script("return window.__cancelled")
            self.assertIsNone(browser.run_script(self.driver, "close\n"))
            self.assertGreater(self.driver.execute_script("return window.__cancelled"), before)
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": script["identifier"]})

    def test_markings_and_the_level_are_kept_in_the_browser_across_a_reload(self):
        self.load()
        self.driver.execute_script("indexedDB.deleteDatabase('velorin'); localStorage.clear();")
        self.load()
        self.driver.find_element(By.XPATH, "//button[@class='top' and contains(., '難易度')]").click()
        self.driver.find_element(By.CSS_SELECTOR, "button[data-command='32787']").click()
        self.addCleanup(self.driver.execute_script, "localStorage.clear();")
        # A wrong answer and the right one to the same counting drill.
        mark = CLOCK + "command 2772\npress 133\ntype 141 99999\npress 142\npress 140\n"
        self.assertIsNone(browser.run_script(self.driver, mark))
        right = json.loads(browser.web_state(self.driver))["windows"][-1]
        expected = next(c["text"] for c in right["controls"] if c["id"] == 143)
        self.assertIn("ちがいます", expected)
        self.load()
        self.assertTrue(self.eventually(
            lambda: json.loads(browser.web_state(self.driver))["level"] == 0), "level not kept")
        self.assertIsNone(browser.run_script(self.driver, "command 32790\n"))
        texts = " ".join(o["text"] for o in json.loads(browser.web_state(self.driver))["windows"][-1]["ops"]
                         if o["op"] == "text")
        self.assertIn("組合せ", texts)

    def test_a_worksheet_goes_to_the_browsers_printing(self):
        stub = "window.print = () => { window.top.__printed = document.title; };"
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": stub})
        try:
            self.load()
            self.assertIsNone(browser.run_script(self.driver, "command 32791\ntype 173 7\npress 180\n"))
            self.eventually(lambda: self.driver.execute_script("return window.__printed"))
            self.assertEqual(self.driver.execute_script("return window.__printed"), "練習プリント")
            sheet = self.driver.execute_script(
                "return document.querySelector('iframe.print-frame').contentDocument.body.innerText")
            self.assertIn("①", sheet)
            self.assertIn("解答", sheet)
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": script["identifier"]})

    def test_an_uncaught_error_shows_the_error_panel(self):
        self.load()
        self.driver.execute_script("setTimeout(() => { throw new Error('test failure'); });")
        panel = self.driver.find_element(By.ID, "error")
        self.assertTrue(self.eventually(panel.is_displayed))
        self.assertTrue(panel.is_displayed())
        self.assertTrue(panel.find_element(By.TAG_NAME, "button").is_displayed())

    def native_record_of_its_own(self):
        """The native program marks into a record of its own, whatever the user's record holds."""
        data = tempfile.TemporaryDirectory()
        self.addCleanup(data.cleanup)
        from unittest import mock
        own_record = mock.patch.dict(os.environ, {"XDG_DATA_HOME": data.name})
        own_record.start()
        self.addCleanup(own_record.stop)

    def test_todays_review_brings_a_kind_back_when_it_is_due(self):
        self.native_record_of_its_own()

        def right(t):  # a fresh exercise, in review too, is seeded from the clock
            opened = f"time {t}\ncommand 2772\npress 133\n"
            shown = json.loads(browser.native_state(opened + "press 140\n"))["windows"][-1]
            return next(c["text"] for c in shown["controls"] if c["id"] == 143).split()[-1]

        day, start = 86400, 20000 * 86400 + 12 * 3600
        self.load()
        self.driver.execute_script("indexedDB.deleteDatabase('velorin');")
        self.load()
        # Three fresh exercises right at the first try: 習得, and due two days later.
        for i in range(3):
            t = start + 60 * i
            self.assertIsNone(browser.run_script(self.driver, (
                f"time {t}\ncommand 2772\npress 133\ntype 141 {right(t)}\npress 142\n"
                "close\nclose\n")))
        self.assertIsNone(browser.run_script(self.driver, f"time {start + day}\ncommand 32793\n"))
        self.assertIn("今日の復習はありません", json.loads(browser.web_state(self.driver))["windows"][-1]["reading"])
        t = start + 2 * day
        self.assertIsNone(browser.run_script(self.driver, f"close\ntime {t}\ncommand 32793\n"))
        self.assertIn("今日の復習。組合せ。", json.loads(browser.web_state(self.driver))["windows"][-1]["reading"])
        # 復習する opens a fresh exercise of the kind; answered right, the kind moves on.
        self.assertIsNone(browser.run_script(self.driver, (
            f"press 220\ntype 141 {right(t)}\npress 142\nclose\n")))
        reading = json.loads(browser.web_state(self.driver))["windows"][-1]["reading"]
        self.assertIn("今日の復習はありません", reading)
        self.assertIn("組合せ、4回、1回目の正答率100パーセント、定着", reading)

    def test_a_drill_says_why_an_answer_is_wrong_and_gives_its_hint_as_native(self):
        self.native_record_of_its_own()
        opened = CLOCK + "command 2772\npress 133\n"
        shown = json.loads(browser.native_state(opened + "press 140\n"))["windows"][-1]
        right = next(c["text"] for c in shown["controls"] if c["id"] == 143).split()[-1]
        # The right number as an unreduced fraction: not right, and said so.
        wrong = opened + f"type 141 {2 * int(right)}/2\npress 142\n"
        state = self.assertSameAsNative(wrong)
        verdict = next(c["text"] for c in state["windows"][-1]["controls"] if c["id"] == 143)
        self.assertEqual(verdict.replace("\n", ""),
                         f"ちがいます。値は合っていますが、約分すると{right}です。")
        state = self.assertSameAsNative(wrong + "press 146\n")
        hint = next(c["text"] for c in state["windows"][-1]["controls"] if c["id"] == 143)
        self.assertIn("を計算します", hint)
        shown = self.driver.find_element(By.XPATH, "//div[contains(@class, 'static')]"
                                                   "[contains(., 'を計算します')]")
        self.assertTrue(shown.is_displayed())

    def test_the_record_keeps_tries_and_ids_and_reads_an_older_database(self):
        # A database as the previous page kept it: version 1, rows without the newer fields;
        # made from a file of the site, so that no page holds the database open.
        self.driver.get(self.url.rstrip("/") + "/manifest.webmanifest")
        self.driver.execute_async_script("""
            const done = arguments[0];
            indexedDB.deleteDatabase('velorin').onsuccess = () => {
              const req = indexedDB.open('velorin', 1);
              req.onupgradeneeded = () => req.result.createObjectStore('attempts', {autoIncrement: true});
              req.onsuccess = () => {
                const tx = req.result.transaction('attempts', 'readwrite');
                const old = {time: 5, code: 2769, subMode: 0, seed: 9, answer: '6', expected: '6'};
                tx.objectStore('attempts').add({...old, correct: false});
                tx.objectStore('attempts').add({...old, correct: true});
                tx.oncomplete = () => { req.result.close(); done(); };
              };
            };""")
        self.load()
        # The same answer twice is one marking; the page rates first tries only.
        mark = CLOCK + "command 2772\npress 133\ntype 141 99999\npress 142\npress 142\n" \
            "press 140\ntype 141 99998\npress 142\nclose\nclose\ncommand 32790\n"
        self.assertIsNone(browser.run_script(self.driver, mark))
        page = json.loads(browser.web_state(self.driver))["windows"][-1]
        texts = [o["text"] for o in page["ops"] if o["op"] == "text"]
        self.assertIn("1回目の正答率", texts)
        self.assertIn("今日の復習", texts)
        rows = self.driver.execute_script("return window.velorin.outbox.unsent(10)")
        self.assertEqual([(r["code"], r["try"], r["seen"]) for r in rows],
                         [(2769, 1, False), (2769, 2, False), (2772, 1, False), (2772, 2, True)])
        self.assertEqual(len({r["id"] for r in rows}), 4)
        self.assertTrue(all(len(r["id"]) == 36 and not r["sent"] for r in rows))
        self.assertEqual(self.driver.execute_script("return window.velorin.outbox.counts()"),
                         {"sent": 0, "unsent": 4})
        self.load()
        again = self.driver.execute_script("return window.velorin.outbox.unsent(10)")
        self.assertEqual([r["id"] for r in again], [r["id"] for r in rows])


if __name__ == "__main__":
    runner = unittest.TextTestRunner(verbosity=2)
    result = runner.run(unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__]))
    # A failing subtest fails its test once.
    failed = len({getattr(t, "test_case", t).id() for t, _ in result.failures + result.errors})
    print(f"web: {result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)

"""The teacher's pages in headless Chromium against a real velorin-server on an embedded store:
sign in, make a class, open joining, see the pupils' attempts arrive in the table, open an
attempt's exercise, download the CSV and xAPI, keep names on the device, revoke, sign out.

Run with Debian's Python (it has selenium): /usr/bin/python3 tests/server/teacher_tests.py
Screenshots go to $VELORIN_SCREENSHOTS (default: a temporary folder, printed).
"""
import csv
import io
import json
import os
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By

HERE = os.path.dirname(__file__)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "web"))
import browser  # noqa: E402
import classserver as cs  # noqa: E402

PASSWORD = "correct horse battery staple"
# The pages from the source tree, so that a page changed since the last build is the one tested.
PAGES = os.path.join(cs.ROOT, "src", "server", "teacher")
SHOTS = os.environ.get("VELORIN_SCREENSHOTS") or tempfile.mkdtemp(prefix="velorin-teacher-shots-")


def wait_for(driver, condition, timeout=20):
    """Waits until the JavaScript expression is true; returns its value."""
    end = time.time() + timeout
    while time.time() < end:
        if value := driver.execute_script(f"return {condition};"):
            return value
        time.sleep(0.05)
    status = driver.execute_script("return document.getElementById('status')?.textContent")
    raise TimeoutError(f"never true: {condition} (status: {status!r})")


def async_js(driver, body, *args):
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1]; const args = arguments;"
        f"(async () => {{ {body} }})().then(done, (e) => done('error: ' + e));", *args)


def heading(driver):
    return driver.execute_script("return document.querySelector('main h1')?.textContent")


def severe_logs(driver):
    return [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"
            and "favicon" not in e["message"] and "status of 401" not in e["message"]]


# What an accessibility audit checks first: every field labelled, every picture described, one
# h1 and no skipped heading level, table headers with a scope, no nameless control, unique ids,
# a live region for status messages.
AUDIT = """
const problems = [];
for (const f of document.querySelectorAll('input, textarea, select'))
  if (!f.labels?.length && !f.getAttribute('aria-label')) problems.push('unlabelled field ' + f.id);
for (const i of document.querySelectorAll('img'))
  if (!i.hasAttribute('alt')) problems.push('picture without alt ' + i.src);
let last = 0;
for (const h of document.querySelectorAll('main h1, main h2, main h3, main h4, dialog h2')) {
  const level = Number(h.tagName[1]);
  if (!h.closest('dialog') && level > last + 1) problems.push('heading skips to ' + h.textContent);
  if (!h.closest('dialog')) last = level;
}
if (document.querySelectorAll('main h1').length !== 1) problems.push('not one h1');
for (const t of document.querySelectorAll('table'))
  if (!t.querySelector('th')) problems.push('table without headers');
for (const th of document.querySelectorAll('th'))
  if (!th.getAttribute('scope')) problems.push('header without scope ' + th.textContent);
for (const c of document.querySelectorAll('button, a'))
  if (!c.textContent.trim() && !c.getAttribute('aria-label')) problems.push('nameless ' + c.outerHTML);
const ids = [...document.querySelectorAll('[id]')].map((e) => e.id);
for (const id of ids) if (ids.indexOf(id) !== ids.lastIndexOf(id)) problems.push('id twice ' + id);
if (!document.querySelector('[role=status][aria-live]')) problems.push('no live region');
if (!document.querySelector('main') || !document.querySelector('header') || !document.querySelector('nav'))
  problems.push('landmarks missing');
return [...new Set(problems)];
"""


def audit(driver):
    """The page's own checks, then the axe-core audit the pupils' pages pass too."""
    return driver.execute_script(AUDIT) + browser.axe_violations(driver)


def sign_in(driver, url, password=PASSWORD):
    driver.get(url + "teacher/")
    wait_for(driver, "document.getElementById('signin')")
    driver.find_element(By.ID, "user").send_keys("sensei")
    driver.find_element(By.ID, "password").send_keys(password)
    driver.find_element(By.CSS_SELECTOR, "#signin button[type=submit]").click()


class TeacherPages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        data = os.path.join(cls.tmp.name, "data")
        os.mkdir(data)
        cs.add_teacher(data, "sensei", PASSWORD)
        cs.add_teacher(data, "other", PASSWORD + "2")
        cls.server = cs.Server(data, extra=("--teacher-pages", PAGES)).start()
        cls.url = cls.server.url
        cls.driver = browser.chromium(1366, 768)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        cls.tmp.cleanup()

    def shot(self, name, driver=None):
        path = os.path.join(SHOTS, f"{name}.png")
        (driver or self.driver).save_screenshot(path)
        return path

    def test_a_class_from_sign_in_to_sign_out(self):
        d, url = self.driver, self.url

        # A wrong password is refused in words and the form stays.
        sign_in(d, url, "wrong " + PASSWORD)
        wait_for(d, "document.getElementById('status').textContent.includes('パスワードが違います')")
        self.assertEqual(heading(d), "サインイン")
        self.assertIn("パスワードが違います", d.find_element(By.ID, "signin-error").text)
        self.assertEqual(audit(d), [])
        self.shot("signin-1366x768")

        d.find_element(By.ID, "password").clear()
        d.find_element(By.ID, "password").send_keys(PASSWORD)
        d.find_element(By.CSS_SELECTOR, "#signin button[type=submit]").click()
        wait_for(d, "document.querySelector('main h1')?.textContent === 'クラス一覧'")
        self.assertEqual(audit(d), [])

        # Make a class: its page shows the join code large, its QR code and the join address.
        d.find_element(By.ID, "class-name").send_keys("2年1組")
        d.find_element(By.CSS_SELECTOR, "#create-class button").click()
        wait_for(d, "document.getElementById('join-code')")
        self.assertEqual(heading(d), "2年1組")
        code = d.find_element(By.ID, "join-code").text
        self.assertEqual(len(code), 8)
        self.assertFalse(set(code) & set("0O1Il"), code)
        self.assertTrue(d.find_element(By.ID, "join-address").text.endswith(f"/?join={code}"))
        wait_for(d, "document.querySelector('img.qr').complete")
        self.assertGreater(d.execute_script("return document.querySelector('img.qr').naturalWidth"), 0)
        class_id = d.execute_script("return location.hash").split("/")[2]
        # The skip link moves the focus to the content and keeps the view.
        d.execute_script("document.querySelector('.skip').click()")
        self.assertEqual(heading(d), "2年1組")
        self.assertEqual(d.execute_script("return document.activeElement.id"), "main")

        # Closing joining turns pupils away; opening it again lets them in.
        d.find_element(By.ID, "join-toggle").click()
        wait_for(d, "document.getElementById('join-state')?.className === 'closed'")
        res = cs.call(url, "POST", "/api/v1/join", {"code": code, "number": 1})
        self.assertEqual(res.status, 404)
        d.find_element(By.ID, "join-toggle").click()
        wait_for(d, "document.getElementById('join-state')?.className === 'open'")

        # Pupils 1, 2 and 5 join; 1 and 2 send attempts through the API.
        t1, t2, _ = (cs.join(url, code, n) for n in (1, 2, 5))
        first = [cs.attempt(2771, "6", "6", seed=11), cs.attempt(2771, "6", "6", seed=12),
                 cs.attempt(2771, "6", "6", seed=13), cs.attempt(2771, "9", "6", seed=14),
                 cs.attempt(2772, "10", "10", seed=15)]
        self.assertEqual(cs.send(url, t1, first).json(), {"stored": 5, "known": 0})
        wrong = [cs.attempt(2771, "12", "6", seed=20 + i) for i in range(3)]
        self.assertEqual(cs.send(url, t2, wrong).status, 200)

        d.find_element(By.ID, "refresh").click()
        cells = "document.querySelectorAll('#class-table tbody tr')"
        wait_for(d, f"{cells}.length === 3")
        table = d.execute_script(
            "return [...document.querySelectorAll('#class-table tbody tr')].map((r) =>"
            " [...r.cells].map((c) => c.textContent))")
        heads = d.execute_script(
            "return [...document.querySelectorAll('#class-table thead th')].map((c) => c.textContent)")
        self.assertEqual(heads, ["出席番号", "順列", "組合せ"])
        self.assertEqual(table[0], ["1", "75%3/4問", "100%1/1問"])
        self.assertEqual(table[1], ["2", "0%0/3問", "—"])
        self.assertEqual(table[2], ["5", "—", "—"])
        # A low rate is marked by more than its colour: the figure, and the frame of the lowest step.
        self.assertIn("lv1", d.execute_script(
            "return document.querySelector('#class-table tbody tr:nth-child(2) td').className"))
        self.assertEqual(audit(d), [])
        mistakes = d.find_element(By.ID, "mistakes").text
        self.assertIn("12", mistakes)
        self.assertIn("3回", mistakes)
        self.shot("class-1366x768")

        # Names typed on this device show in the table and are never sent.
        d.execute_script(
            "window.sent = []; const f = window.fetch; window.fetch = (u, o) =>"
            " { window.sent.push(String(u) + ' ' + String(o && o.body)); return f(u, o); };")
        area = d.find_element(By.ID, "names")
        area.send_keys("1 山田 太郎\n２番　佐藤花子\n100 誰か\n")
        d.find_element(By.ID, "names-save").click()
        wait_for(d, "document.querySelector('#class-table tbody tr .name')?.textContent === '山田 太郎'")
        self.assertIn("読めなかった行が1行", d.find_element(By.ID, "status").text)
        d.find_element(By.ID, "refresh").click()
        wait_for(d, "window.sent.length >= 1")
        self.assertFalse([s for s in d.execute_script("return window.sent")
                          if "山田" in s or "%E5%B1%B1" in s])
        self.assertIn("サーバーには送られません", d.find_element(By.ID, "names-note").text)

        # The downloads: the CSV parses and has a row per attempt; the xAPI a statement each.
        csv_text = async_js(d, "const r = await fetch(document.getElementById('download-csv').href,"
                               " {credentials: 'same-origin'}); return new TextDecoder('utf-8', {ignoreBOM: true})"
                               ".decode(await r.arrayBuffer());")
        self.assertTrue(csv_text.startswith("\ufeff"), csv_text[:20])
        rows = list(csv.reader(io.StringIO(csv_text.lstrip("\ufeff"))))
        self.assertEqual(len(rows), 1 + 8, rows[:3])
        self.assertEqual(len({len(r) for r in rows}), 1)
        xapi = json.loads(async_js(d, "const r = await fetch(document.getElementById('download-xapi')"
                                      ".href, {credentials: 'same-origin'}); return await r.text();"))
        statements = xapi if isinstance(xapi, list) else xapi.get("statements", [])
        self.assertEqual(len(statements), 8)

        # A pupil's row opens their attempts, newest first; an attempt opens its exercise.
        d.find_element(By.CSS_SELECTOR, "#class-table tbody tr[data-number='1'] th a").click()
        wait_for(d, "document.querySelectorAll('#attempts tbody tr').length === 5")
        self.assertEqual(heading(d), "1番 山田 太郎の解答")
        self.assertEqual(audit(d), [])
        self.shot("pupil-1366x768")
        target = next(a for a in first if a["seed"] == 14)
        d.find_element(By.CSS_SELECTOR, f"a[href$='/attempt/{target['id']}']").click()
        wait_for(d, "document.getElementById('exercise')?.complete")
        self.assertGreater(d.execute_script("return document.getElementById('exercise').naturalWidth"), 0)
        src = d.execute_script("return document.getElementById('exercise').src")
        self.assertIn("code=2771", src)
        self.assertIn("seed=14", src)
        self.assertEqual(d.find_element(By.ID, "pupil-answer").text, "9")
        self.assertEqual(audit(d), [])
        self.shot("attempt-1366x768")

        # Revoking pupil 1's devices: their token no longer writes.
        d.back()
        wait_for(d, "document.getElementById('revoke')")
        d.find_element(By.ID, "revoke").click()
        wait_for(d, "document.getElementById('confirm').open")
        d.find_element(By.ID, "confirm-ok").click()
        wait_for(d, "document.getElementById('status').textContent.includes('取り消しました')")
        self.assertIn(cs.send(url, t1, [cs.attempt()]).status, (401, 403))
        self.assertEqual(cs.send(url, t2, [cs.attempt()]).status, 200)

        # Another teacher does not see this class; the page says so in words.
        other = cs.Teacher(url, "other", PASSWORD + "2")
        self.assertEqual(other.call("GET", f"/api/v1/classes/{class_id}/summary").status, 404)

        # Sign out: the sign-in form again, and the old session reads nothing.
        d.find_element(By.ID, "signout").click()
        wait_for(d, "document.getElementById('signin')")
        d.get(url + f"teacher/#/class/{class_id}")
        wait_for(d, "document.getElementById('signin')")
        self.assertEqual(severe_logs(d), [])

    def test_the_pages_fit_a_tablet(self):
        url = self.url
        teacher = cs.Teacher(url, "sensei", PASSWORD)
        made = teacher.make_class("3年2組 数学")
        for n in range(1, 36):
            token = cs.join(url, made["code"], n, source=cs.pupil_address(n))
            batch = [cs.attempt(k, "1" if (n + i + j) % 3 else "2", "1", seed=n * 100 + i * 10 + j)
                     for i, k in enumerate(cs.KINDS[: 4 + n % 9]) for j in range(1 + (n + i) % 4)]
            self.assertEqual(cs.send(url, token, batch).status, 200)
        d = browser.chromium(768, 1024, mobile=(768, 1024))
        try:
            sign_in(d, url)
            wait_for(d, "document.querySelector('main h1')?.textContent === 'クラス一覧'")
            d.get(url + f"teacher/#/class/{made['id']}")
            wait_for(d, "document.querySelectorAll('#class-table tbody tr').length === 35")
            # Nothing is wider than the screen but the table, which scrolls inside its own box.
            self.assertLessEqual(d.execute_script("return document.documentElement.scrollWidth"), 768)
            self.assertGreater(d.execute_script(
                "return document.getElementById('class-table').scrollWidth"), 700)
            self.shot("class-768x1024", d)
            # The page's names of the drill kinds are the program's: the xAPI export names each
            # kind from the drill table.
            res = teacher.call("GET", f"/api/v1/classes/{made['id']}/attempts?format=xapi")
            statements = res.json()
            statements = statements if isinstance(statements, list) else statements["statements"]
            program = {int(st["object"]["id"].rsplit("/", 1)[1]):
                       st["object"]["definition"]["name"]["ja-JP"] for st in statements}
            page = {int(code): name for code, name in d.execute_script(
                "return [...document.querySelectorAll('#class-table thead th[data-code]')]"
                ".map((th) => [th.dataset.code, th.textContent])")}
            self.assertEqual(len(page), len(cs.KINDS))
            self.assertEqual(page, program)
            d.execute_script("document.getElementById('table-h').scrollIntoView()")
            self.shot("class-table-768x1024", d)
            first = teacher.attempts(made["id"])[0]
            d.get(url + f"teacher/#/class/{made['id']}/attempt/{first['id']}")
            wait_for(d, "document.getElementById('exercise')?.complete")
            self.assertLessEqual(d.execute_script("return document.documentElement.scrollWidth"), 768)
            self.shot("attempt-768x1024", d)
            self.assertEqual(severe_logs(d), [])
        finally:
            d.quit()

    def test_pasted_names_and_rates(self):
        """The page's own reading of a pasted name list, and the steps of the table's shades."""
        d = self.driver
        d.get(self.url + "teacher/")
        wait_for(d, "document.readyState === 'complete'")
        got = async_js(d, """
            const { parseNames } = await import('./names.js');
            const { rateOf } = await import('./dom.js');
            const read = (t) => { const r = parseNames(t); return [[...r.names], r.skipped]; };
            return {
              plain: read('1 山田\\n2\\t佐藤 花子\\r\\n\\n３,鈴木\\n4番　田中\\n"5","高橋"'),
              bad: read('0 零\\n100 百\\n山田\\n7\\n12 \\n123 名'),
              later: read('8 前\\n8 後'),
              rates: [rateOf(0, 0), rateOf(3, 0), rateOf(10, 3), rateOf(2, 1), rateOf(10, 7),
                      rateOf(10, 9), rateOf(3, 3)].map((r) => [r.percent, r.level]),
            };""")
        self.assertEqual(got["plain"], [[[1, "山田"], [2, "佐藤 花子"], [3, "鈴木"], [4, "田中"],
                                         [5, "高橋"]], 0])
        self.assertEqual(got["bad"], [[], 6])
        self.assertEqual(got["later"], [[[8, "後"]], 0])
        self.assertEqual(got["rates"], [[None, 0], [0, 1], [30, 2], [50, 3], [70, 4], [90, 5],
                                        [100, 5]])


if __name__ == "__main__":
    print(f"teacher pages: screenshots in {SHOTS}", flush=True)
    result = unittest.TextTestRunner(verbosity=2).run(
        unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__]))
    sys.exit(0 if result.wasSuccessful() else 1)

"""Accessibility in the page: the axe-core audit on every kind of window, the names and live
texts the program hands over, the menu bar's roles and keys, and the text size and colour
schemes.

Run with Debian's Python (it has selenium): /usr/bin/python3 tests/web/a11y_tests.py
With VELORIN_SHOTS=DIR it also leaves screenshots of every scheme and of 200 % in DIR.
"""
import json
import os
import sys
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
import browser  # noqa: E402

TOPIC = "command 2772\ntype 105 5\ntype 106 3\npress 101\n"
DRILL = "time 1700000000\ncommand 2772\npress 133\n"
REFUSED = "command 32791\ntype 170 99\npress 180\n"  # a worksheet of 99 exercises: refused
SCHEMES = ["standard", "inverted", "yellow", "distinct"]


class Page(unittest.TestCase):
    size = (1366, 768)
    mobile = None

    @classmethod
    def setUpClass(cls):
        cls.server = browser.server()
        cls.url = cls.server.__enter__()
        cls.driver = browser.chromium(*cls.size, mobile=cls.mobile)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.__exit__(None, None, None)

    def setUp(self):
        self.driver.get(self.url)
        self.driver.execute_script("localStorage.clear();")
        self.driver.get(self.url)
        browser.wait_ready(self.driver)
        self.eventually(lambda: self.driver.execute_script(
            "return document.querySelectorAll('#menubar [role=menuitem]').length > 0"))

    def eventually(self, condition, seconds=10):
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return True
            time.sleep(0.05)
        return False

    def script(self, text):
        self.assertIsNone(browser.run_script(self.driver, text))

    def assertAccessible(self, what):
        found = browser.axe_violations(self.driver)
        self.assertEqual(found, [], what)

    def top_dialog(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "#dialogs .dialog.top")[-1]


class Audit(Page):
    def test_main_window_and_a_topic_dialog(self):
        self.assertAccessible("main window")
        self.script(TOPIC)
        self.assertAccessible("組合せ")

    def test_a_drill_before_and_after_the_answer(self):
        self.script(DRILL)
        self.assertAccessible("drill")
        self.script("type 141 99999\npress 142\n")
        self.assertAccessible("drill with a verdict")
        self.script("press 140\n")
        self.assertAccessible("drill with its answer")

    def test_an_open_menu_and_a_submenu(self):
        self.driver.find_element(By.XPATH, "//button[@class='top' and contains(., '学習選択')]").click()
        self.assertAccessible("open menu")
        self.driver.find_element(By.XPATH, "//button[contains(@class, 'sub') and contains(., '場合の数')]").click()
        self.assertAccessible("open submenu")

    def test_the_record_the_worksheet_the_display_settings_joining_and_about(self):
        for command, what in ((32790, "record"), (32791, "worksheet"), (32794, "display settings"),
                              (32792, "joining a class"), (57664, "about")):
            self.script(f"command {command}\n")
            self.assertAccessible(what)
            self.script("close\n")

    def test_a_message_box(self):
        self.script(REFUSED)
        self.assertTrue(self.eventually(lambda: self.driver.find_elements(By.CSS_SELECTOR, ".message-layer")))
        self.assertAccessible("message box")

    def test_the_glossary(self):
        self.driver.get(self.url + "glossary.html")
        self.assertAccessible("glossary")
        levels = self.driver.execute_script(
            "return [...document.querySelectorAll('h1,h2,h3,h4')].map((h) => Number(h.tagName[1]));")
        self.assertEqual(levels[0], 1)
        for a, b in zip(levels, levels[1:]):
            self.assertLessEqual(b, a + 1, "a heading level is skipped")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "main")), 1)

    def test_every_scheme(self):
        for scheme in SCHEMES[1:]:
            self.script(f"scheme {scheme}\n" + TOPIC)
            self.assertAccessible(f"組合せ in {scheme}")
            self.script("close\n")


class Names(Page):
    def test_boxes_are_named_by_the_words_on_their_row(self):
        self.script("command 2772\n")
        n = self.driver.find_element(By.CSS_SELECTOR, "[data-control='105']")
        self.assertEqual(n.get_attribute("aria-label"), "個の異なるものから")
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "[data-control='106']")
                         .get_attribute("aria-label"), "個ずつとった、")
        self.assertIsNone(n.get_attribute("aria-labelledby"))

    def test_the_verdict_is_announced_and_the_focus_stays(self):
        self.script(DRILL)
        answer = self.driver.find_element(By.CSS_SELECTOR, "[data-control='141']")
        self.assertEqual(answer.get_attribute("aria-label"), "答え")
        verdict = self.driver.find_element(By.CSS_SELECTOR, "#dialogs .dialog.top .static[role='status']")
        answer.send_keys("99999")
        mark = self.driver.find_element(By.CSS_SELECTOR, "[data-control='142']")
        mark.click()
        self.assertTrue(self.eventually(lambda: "ちがいます" in verdict.text), verdict.text)
        self.assertEqual(self.driver.switch_to.active_element, mark)

    def test_message_texts_are_live(self):
        self.script(REFUSED)
        self.assertTrue(self.eventually(
            lambda: self.driver.find_elements(By.CSS_SELECTOR, ".message-layer [role='status']")))

    def test_the_sending_status_is_live(self):
        self.script("command 32790\n")
        line = self.driver.find_element(By.CSS_SELECTOR, "#dialogs .dialog.top [data-control='240']")
        self.assertEqual(line.get_attribute("role"), "status")
        self.assertEqual(line.text, "クラスに参加していません")


class Menus(Page):
    def roles(self, selector):
        return self.driver.execute_script(
            "return [...document.querySelectorAll(arguments[0])].map((e) => e.getAttribute('role'));",
            selector)

    def test_roles_checks_and_hidden_separators(self):
        self.assertEqual(set(self.roles("#menubar > li > button")), {"menuitem"})
        self.assertEqual(set(self.roles("#menubar ul")), {"menu"})
        for sep in self.driver.find_elements(By.CSS_SELECTOR, "#menubar .separator"):
            self.assertEqual(sep.get_attribute("aria-hidden"), "true")
        level = self.driver.find_element(By.CSS_SELECTOR, "button[data-command='32788']")
        self.assertEqual(level.get_attribute("role"), "menuitemcheckbox")
        self.assertEqual(level.get_attribute("aria-checked"), "true")
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "button[data-command='32787']")
                         .get_attribute("aria-checked"), "false")
        # One title of the bar in the tab order.
        self.assertEqual(self.driver.execute_script(
            "return [...document.querySelectorAll('#menubar > li > button')].filter((b) => b.tabIndex === 0).length"), 1)

    def test_keys_open_move_and_close(self):
        first = self.driver.find_element(By.CSS_SELECTOR, "#menubar > li > button")
        first.send_keys(Keys.ARROW_RIGHT)
        second = self.driver.switch_to.active_element
        self.assertIn("学習選択", second.text)
        self.assertEqual(second.get_attribute("tabindex"), "0")
        second.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(second.get_attribute("aria-expanded"), "true")
        item = self.driver.switch_to.active_element
        self.assertEqual(item.get_attribute("role"), "menuitem")
        item.send_keys(Keys.END)
        self.assertIn("今日の復習", self.driver.switch_to.active_element.text)
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertEqual(self.driver.switch_to.active_element, second)
        self.assertEqual(second.get_attribute("aria-expanded"), "false")
        # Left from the open menu goes to ファイル, opened.
        second.send_keys(Keys.ARROW_DOWN)
        self.driver.switch_to.active_element.send_keys(Keys.ARROW_LEFT)
        self.assertEqual(first.get_attribute("aria-expanded"), "true")
        self.assertIn("クラスに参加", self.driver.switch_to.active_element.text)


class Display(Page):
    def test_the_scheme_reaches_the_furniture_and_the_page_but_not_the_state(self):
        plain = json.loads(browser.web_state(self.driver))
        self.script("scheme inverted\n")
        state = json.loads(browser.web_state(self.driver))
        self.assertEqual(state["scheme"], "inverted")
        self.assertEqual(state["windows"][0]["ops"], plain["windows"][0]["ops"])
        self.assertTrue(self.eventually(lambda: self.driver.execute_script(
            "return getComputedStyle(document.querySelector('#menubar')).backgroundColor") == "rgb(0, 0, 0)"))
        # The view's white paper shows black.
        pixel = self.driver.execute_script(
            "const c = document.querySelector('#view canvas');"
            "return [...c.getContext('2d').getImageData(2, 2, 1, 1).data];")
        self.assertEqual(pixel[:3], [0, 0, 0])

    def test_message_boxes_grow_with_the_text_size(self):
        width = "return document.querySelector('.message-layer .dialog').getBoundingClientRect().width"
        self.script(REFUSED)
        self.assertTrue(self.eventually(lambda: self.driver.find_elements(By.CSS_SELECTOR, ".message-layer")))
        normal = self.driver.execute_script(width)
        self.driver.find_element(By.CSS_SELECTOR, ".message-layer button").click()
        self.script("close\ntextsize 150\n" + REFUSED)
        self.assertTrue(self.eventually(lambda: self.driver.find_elements(By.CSS_SELECTOR, ".message-layer")))
        self.assertAlmostEqual(self.driver.execute_script(width) / normal, 1.5, delta=0.1)

    def test_the_choice_is_kept_across_a_reload(self):
        self.script("command 32794\npress 193\npress 197\npress 1\n")
        self.driver.get(self.url)
        browser.wait_ready(self.driver)
        state = json.loads(browser.web_state(self.driver))
        self.assertEqual((state["scheme"], state["textsize"]), ("yellow", 200))

    def test_screenshots(self):
        shots = os.environ.get("VELORIN_SHOTS")
        if not shots:
            self.skipTest("VELORIN_SHOTS not set")
        os.makedirs(shots, exist_ok=True)
        w, h = self.size
        for scheme in SCHEMES:
            self.script(f"scheme {scheme}\ntextsize 100\n" + TOPIC)
            time.sleep(0.3)
            self.driver.save_screenshot(os.path.join(shots, f"{w}x{h}-{scheme}.png"))
            self.script("close\n")
        self.script("scheme standard\ntextsize 200\n" + TOPIC)
        time.sleep(0.3)
        self.driver.save_screenshot(os.path.join(shots, f"{w}x{h}-200.png"))


class Tablet(Page):
    size = (768, 1024)
    mobile = (768, 1024)

    def test_at_200_percent_every_control_is_reachable_and_none_overlaps(self):
        self.script("textsize 200\n" + TOPIC)
        boxes = self.driver.execute_script("""
          const out = [];
          for (const e of document.querySelectorAll('#dialogs .dialog.top :is(button, input, select)')) {
            if (e.closest('[hidden]')) continue;
            e.scrollIntoView({ block: 'center', inline: 'center' });
            const r = e.getBoundingClientRect();
            const seen = r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
            out.push({ name: e.getAttribute('aria-label') || e.textContent, seen,
                       box: [r.left + scrollX, r.top + scrollY, r.right + scrollX, r.bottom + scrollY] });
          }
          return out;""")
        self.assertGreater(len(boxes), 4)
        for b in boxes:
            self.assertTrue(b["seen"], f"{b['name']} cannot be scrolled into view")
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                (al, at, ar, ab), (bl, bt, br, bb) = a["box"], b["box"]
                self.assertFalse(al < br and bl < ar and at < bb and bt < ab,
                                 f"{a['name']} overlaps {b['name']}")
        # The text really is twice the size: the dialog's buttons are twice as wide as at 100 %.
        wide = self.driver.execute_script(
            "return document.querySelector('#dialogs .dialog.top button.button').getBoundingClientRect().width")
        self.script("close\ntextsize 100\n" + TOPIC)
        narrow = self.driver.execute_script(
            "return document.querySelector('#dialogs .dialog.top button.button').getBoundingClientRect().width")
        self.assertAlmostEqual(wide / narrow, 2, delta=0.05)

    test_screenshots = Display.test_screenshots


class LandscapeTablet(Page):
    size = (1024, 768)
    mobile = (1024, 768)

    def test_at_100_percent_the_windows_grow_to_fill_the_tablet(self):
        self.script(TOPIC)
        frame = self.driver.execute_script(
            "const r = document.querySelector('#frame').getBoundingClientRect();"
            "return [r.width, r.height, innerWidth, innerHeight];")
        self.assertGreater(frame[0], 802 * 1.1)  # larger than the program's own pixels
        self.assertTrue(frame[0] > frame[2] * 0.97 or frame[1] > frame[3] * 0.97, frame)
        self.assertAccessible("tablet")


if __name__ == "__main__":
    unittest.main()

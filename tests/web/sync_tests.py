"""The page joins a class on a real class server that also serves the site, marks answers online
and offline, and every marking reaches the teacher exactly once, across a reload while offline
and with two tabs marking at once.

Run with Debian's Python (it has selenium): /usr/bin/python3 tests/web/sync_tests.py
"""
import http.cookiejar
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
import browser  # noqa: E402

SERVER = os.environ.get("VELORIN_SERVER", os.path.join(browser.ROOT, "build", "velorin-server"))
PASSWORD = "a long test password"
OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
ONLINE = {**OFFLINE, "offline": False}


class ClassServer:
    """velorin-server in a temporary folder on a free port, serving the built site, with a
    teacher signed in and one class open for joining."""

    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory()
        data = os.path.join(self.tmp.name, "data")
        os.makedirs(data)
        subprocess.run([SERVER, "--data", data, "add-teacher", "sensei", "--password-stdin"],
                       input=PASSWORD.encode(), check=True, capture_output=True)
        self.data, self.port = data, browser.free_port()
        self.start()
        self.opener = urllib.request.build_opener(
            urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()))
        self.csrf = self.call("POST", "/api/v1/session", {"user": "sensei", "password": PASSWORD})["csrf"]
        cls = self.call("POST", "/api/v1/classes", {"name": "1年2組"})
        self.class_id, self.code = cls["id"], cls["code"]
        self.call("POST", f"/api/v1/classes/{self.class_id}/join", {"open": True})

    def start(self):
        """Serves on the same port each time, so the pupils' pages find it again."""
        self.proc = subprocess.Popen([SERVER, "--data", self.data, "--bind", "127.0.0.1",
                                      "--port", str(self.port), "--site", browser.SITE],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.proc.stdout.readline()
        self.url = re.search(r"serving (\S+?)/?$", line.strip()).group(1)

    def stop(self):
        self.proc.terminate()
        self.proc.wait(10)
        self.proc.stdout.close()

    def call(self, method, path, body=None):
        req = urllib.request.Request(self.url + path, method=method,
                                     data=None if body is None else json.dumps(body).encode(),
                                     headers={"Content-Type": "application/json",
                                              "X-CSRF-Token": getattr(self, "csrf", "")})
        with self.opener.open(req, timeout=10) as res:
            text = res.read()
        return json.loads(text) if text else None

    def attempts(self):
        return self.call("GET", f"/api/v1/classes/{self.class_id}/attempts")

    def close(self):
        self.stop()
        self.tmp.cleanup()


def wait_for(condition, what, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        if value := condition():
            return value
        time.sleep(0.1)
    raise AssertionError(f"never happened: {what}")


@unittest.skipUnless(os.path.exists(SERVER), f"the class server is not built ({SERVER})")
class ClassSync(unittest.TestCase):
    def setUp(self):
        self.server = ClassServer()
        self.addCleanup(self.server.close)
        self.driver = browser.chromium(1366, 768)
        self.addCleanup(self.driver.quit)

    def network(self, conditions):
        """Cuts or restores the tab's network, as DevTools does; it stays so across reloads."""
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", conditions)

    def state(self):
        return json.loads(browser.web_state(self.driver))

    def control(self, control_id):
        return browser.top_control(self.driver, control_id)

    def type_into(self, control_id, text):
        box = self.control(control_id)
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(text)

    def top_text(self, control_id):
        top = self.state()["windows"][-1]
        return next((c["text"] for c in top["controls"] if c["id"] == control_id), None)

    def join(self, number):
        """Opens the teacher's join address and joins as number, with clicks and keys."""
        self.driver.get(f"{self.server.url}/?join={self.server.code.lower()}")
        browser.wait_ready(self.driver)
        wait_for(lambda: self.state()["windows"][-1].get("template") == 127, "the join dialog")
        wait_for(lambda: self.top_text(151), "the code filled in")
        self.assertEqual(self.top_text(150), self.server.url, "the page's own server offered")
        self.type_into(152, str(number))
        self.control(160).click()
        wait_for(lambda: "参加しています" in (self.top_text(155) or ""), "joined")
        self.driver.find_element(By.CSS_SELECTOR, f"{browser.OPEN_DIALOG} .close").click()

    def mark(self, answers):
        """Opens a counting drill and marks each answer, typed and clicked."""
        self.assertIsNone(browser.run_script(self.driver, "command 2772\npress 133\n"))
        for answer in answers:
            self.type_into(141, answer)
            self.control(142).click()
            wait_for(lambda: self.top_text(143), "a verdict")
        self.assertIsNone(browser.run_script(self.driver, "close\nclose\n"))

    def unsent_in_database(self):
        return self.driver.execute_async_script("""
            const done = arguments[0];
            const req = indexedDB.open('velorin');
            req.onsuccess = () => {
              const all = req.result.transaction('attempts').objectStore('attempts').getAll();
              all.onsuccess = () => done(all.result.filter((r) => !r.sent).length);
            };""")

    def test_markings_made_offline_survive_a_reload_and_reach_the_teacher_once(self):
        self.join(12)
        self.mark(["1", "2"])
        wait_for(lambda: len(self.server.attempts()) == 2, "two markings at the teacher")
        # The network is cut, and the server is away too, so that nothing can arrive meanwhile.
        self.network(OFFLINE)
        self.server.stop()
        self.mark(["3", "4", "5"])
        # Offline the page reloads from its service worker, and the outbox is still there.
        self.assertNotIn("join=", self.driver.current_url, "a reload opens no join dialog")
        self.driver.refresh()
        browser.wait_ready(self.driver)
        self.assertEqual(self.unsent_in_database(), 3)
        self.server.start()
        self.network(ONLINE)
        # The network's return sends at once; the minute's send follows at the latest.
        wait_for(lambda: len(self.server.attempts()) == 5, "all five at the teacher", 90)
        ids = [a["id"] for a in self.server.attempts()]
        self.assertEqual(len(set(ids)), 5, "each marking exactly once")
        self.assertEqual(sorted(a["answer"] for a in self.server.attempts()),
                         ["1", "2", "3", "4", "5"])
        wait_for(lambda: self.unsent_in_database() == 0, "all marked sent in the browser")
        self.assertIsNone(browser.run_script(self.driver, "command 32790\n"))
        self.assertIn("先生に送信済み 5件・未送信 0件", self.state()["windows"][-1]["reading"])

    def test_two_tabs_marking_at_once_send_each_marking_once(self):
        # Each tab sends its own markings; the server keeps a marking once by its id, so a row
        # both tabs send (one read it from the database before the other marked it sent) is
        # stored once.
        self.join(3)
        self.network(OFFLINE)
        self.mark(["1", "2"])
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.get(self.server.url + "/")
        browser.wait_ready(self.driver)
        self.mark(["3"])
        self.driver.switch_to.window(first)
        self.mark(["4"])
        for handle in self.driver.window_handles:
            self.driver.switch_to.window(handle)
            self.network(ONLINE)
        wait_for(lambda: len(self.server.attempts()) >= 4, "the markings of both tabs", 90)
        time.sleep(2)  # a late double would show now
        ids = [a["id"] for a in self.server.attempts()]
        self.assertEqual(len(ids), 4)
        self.assertEqual(len(set(ids)), 4)

    def test_sync_from_a_script_and_a_revoked_token_stop_sending_and_say_so(self):
        self.join(7)
        self.mark(["10"])
        self.assertIsNone(browser.run_script(self.driver, "sync\n"))
        self.assertEqual([a["answer"] for a in self.server.attempts()], ["10"])
        # The teacher takes this pupil's devices off the class: the next send is refused.
        self.server.call("DELETE", f"/api/v1/classes/{self.server.class_id}/pupils/7/tokens")
        self.mark(["11"])
        error = browser.run_script(self.driver, "sync\n")
        self.assertIsNotNone(error)
        self.assertIn("join the class again", error)
        self.assertEqual(len(self.server.attempts()), 1, "nothing more is stored")
        self.assertEqual(self.unsent_in_database(), 1, "the marking stays on the device")
        self.assertIsNone(browser.run_script(self.driver, "command 32790\n"))
        self.assertIn("もう一度クラスに参加してください", self.state()["windows"][-1]["reading"])

    def test_the_join_dialog_says_what_went_wrong_and_looks_whole(self):
        self.driver.get(f"{self.server.url}/?join=ZZZZZZZZ")
        browser.wait_ready(self.driver)
        wait_for(lambda: self.state()["windows"][-1].get("template") == 127, "the join dialog")
        wait_for(lambda: self.top_text(151), "the code filled in")
        self.type_into(152, "4")
        self.control(160).click()
        wait_for(lambda: "受付が終わっています" in (self.top_text(154) or "") + (self.top_text(153) or ""),
                 "the unknown code said in the dialog")
        self.assertNotIn("class/token", self.driver.execute_script(
            "return Object.keys(localStorage).join(' ');"))
        shots = os.environ.get("VELORIN_SHOTS")
        if shots:
            for size in ((768, 1024), (1366, 768)):
                self.driver.set_window_size(*size)
                time.sleep(0.5)
                self.driver.save_screenshot(os.path.join(shots, f"join-{size[0]}x{size[1]}.png"))


if __name__ == "__main__":
    unittest.main(verbosity=2)

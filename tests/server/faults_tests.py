"""The class server under faults, with exact counts: kill -9 during a burst of uploads; the
PostgreSQL store stopped for 10 s under load; two servers on one PostgreSQL and a retried batch.
Everything runs on loopback in a temporary folder and is stopped at the end.

Run with Debian's Python: /usr/bin/python3 tests/server/faults_tests.py
"""
import os
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import classserver as cs  # noqa: E402

PASSWORD = "a teacher's password for the fault tests"
PUPILS, BATCHES, BATCH = 8, 30, 10
OUTAGE_S = 10


class Pupil:
    """A pupil's device: its attempts in batches, each batch kept until the server answers 200,
    as the pupils' outbox does."""

    def __init__(self, number, token, batches=BATCHES, size=BATCH):
        self.number, self.token = number, token
        self.batches = [[cs.attempt(cs.KINDS[(number + b + i) % len(cs.KINDS)], str(i % 3), "1",
                                    seed=number * 10000 + b * 100 + i) for i in range(size)]
                        for b in range(batches)]
        self.acked = set()  # the batches the server answered 200 for
        self.statuses = []  # every answer's status, or "timeout" / "refused"

    def ids(self, batches=None):
        return {a["id"] for b in (self.batches if batches is None else batches) for a in b}

    def send_pending(self, url, stop=None, timeout=5, pause=0):
        """Sends each batch not yet answered 200, once, in order, pause seconds apart; stops at
        the first failure (a device waits before it tries again) or when stop is set."""
        for i, batch in enumerate(self.batches):
            if i in self.acked:
                continue
            if stop is not None and stop.is_set():
                return
            time.sleep(pause)
            try:
                res = cs.send(url, self.token, batch, timeout)
            except OSError as e:
                self.statuses.append("timeout" if "timed out" in str(e) else "refused")
                return
            self.statuses.append(res.status)
            if res.status != 200:
                return
            body = res.json()
            assert body["stored"] + body["known"] == len(batch), body
            self.acked.add(i)


def stored_ids(teacher, class_id):
    rows = teacher.attempts(class_id, timeout=30)
    ids = [r["id"] for r in rows]
    return ids, set(ids)


def class_with_pupils(url, count=PUPILS, batches=BATCHES, size=BATCH):
    teacher = cs.Teacher(url, "sensei", PASSWORD)
    made = teacher.make_class("故障試験")
    pupils = [Pupil(n, cs.join(url, made["code"], n, source=cs.pupil_address(n)), batches, size)
              for n in range(1, count + 1)]
    return teacher, made, pupils


class Faults(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.data = os.path.join(self.tmp.name, "data")
        os.mkdir(self.data)

    def postgres(self):
        pg = cs.Postgres()
        self.addCleanup(pg.close)
        return pg

    def server(self, store=(), data=None):
        server = cs.Server(data or self.data, store).start()
        self.addCleanup(server.stop)
        return server

    def kill_during_burst(self, store):
        cs.add_teacher(self.data, "sensei", PASSWORD, store)
        server = self.server(store)
        teacher, made, pupils = class_with_pupils(server.url)
        total = PUPILS * BATCHES * BATCH

        # Every pupil sends at once; the server is killed once a third of the batches are in.
        threads = [threading.Thread(target=p.send_pending, args=(server.url,)) for p in pupils]
        for t in threads:
            t.start()
        end = time.time() + 60
        while sum(len(p.acked) for p in pupils) < PUPILS * BATCHES // 3 and time.time() < end:
            time.sleep(0.005)
        server.kill()
        for t in threads:
            t.join(60)
        acked = set().union(*(p.ids([p.batches[i] for i in p.acked]) for p in pupils))
        self.assertGreater(len(acked), 0)
        self.assertLess(len(acked), total, "the server was killed after the whole burst")

        # After the restart everything answered 200 is there exactly once, and nothing else of
        # a batch that was not answered (a batch is stored whole or not at all).
        again = cs.Server(self.data, store).start()
        self.addCleanup(again.stop)
        teacher = cs.Teacher(again.url, "sensei", PASSWORD)
        ids, unique = stored_ids(teacher, made["id"])
        self.assertEqual(len(ids), len(unique), "an attempt is stored twice")
        self.assertLessEqual(acked, unique, "an attempt answered 200 was lost")
        for p in pupils:
            for batch in p.batches:
                got = {a["id"] for a in batch} & unique
                self.assertIn(len(got), (0, len(batch)), "part of a batch was stored")

        # The devices send again whatever was not answered, and the last answered batch once
        # more (its answer might have been lost): the class then has every attempt exactly once.
        for p in pupils:
            if p.acked:
                p.acked.discard(max(p.acked))
        for p in pupils:
            p.send_pending(again.url, timeout=20)
            self.assertEqual(len(p.acked), BATCHES, p.statuses[-3:])
        ids, unique = stored_ids(teacher, made["id"])
        self.assertEqual(len(ids), total)
        self.assertEqual(unique, set().union(*(p.ids() for p in pupils)))
        summary = teacher.call("GET", f"/api/v1/classes/{made['id']}/summary").json()
        self.assertEqual(sum(k["attempts"] for p in summary["pupils"] for k in p["kinds"].values()),
                         total)

    def test_kill_9_during_uploads_embedded_store(self):
        self.kill_during_burst(())

    def test_kill_9_during_uploads_postgres(self):
        self.kill_during_burst(("--postgres", self.postgres().url))

    def test_postgres_outage_under_load_gives_503_and_the_server_goes_on(self):
        pg = self.postgres()
        store = ("--postgres", pg.url)
        cs.add_teacher(self.data, "sensei", PASSWORD, store)
        server = self.server(store)
        # Many small batches a tenth of a second apart, so that the load lasts through the outage.
        teacher, made, pupils = class_with_pupils(server.url, batches=200, size=2)
        stop = threading.Event()
        statuses = []

        def load(p):
            # Each device tries again a moment after a failure, a bounded number of times.
            for _ in range(500):
                if stop.is_set() or len(p.acked) == len(p.batches):
                    return
                p.send_pending(server.url, stop, timeout=8, pause=0.1)
                time.sleep(0.2)

        threads = [threading.Thread(target=load, args=(p,)) for p in pupils]
        for t in threads:
            t.start()
        time.sleep(0.5)
        pg.stop()
        down = time.time()
        during = []
        while time.time() - down < OUTAGE_S:
            try:
                during.append(cs.call(server.url, "GET", "/healthz", timeout=8).status)
            except OSError as e:
                during.append(str(e))
            time.sleep(0.5)
        pg.start()
        # The server reconnects by itself: bounded wait for the store to answer again.
        end = time.time() + 60
        while time.time() < end:
            if cs.call(server.url, "GET", "/healthz", timeout=8).status == 200:
                break
            time.sleep(0.25)
        self.assertEqual(cs.call(server.url, "GET", "/healthz").status, 200)
        stop.set()
        for t in threads:
            t.join(120)
        for p in pupils:
            statuses += p.statuses
        self.assertIsNone(server.proc.poll(), "the server exited during the outage")
        self.assertIn(503, during, during)
        self.assertEqual(set(during) - {503, 200}, set(), during)
        self.assertIn(503, statuses)
        self.assertEqual(set(statuses) - {200, 503}, set(), "a request hung or was refused")

        # The devices finish sending, and the store has every attempt exactly once.
        for p in pupils:
            p.send_pending(server.url, timeout=20)
            self.assertEqual(len(p.acked), len(p.batches), p.statuses[-3:])
        teacher = cs.Teacher(server.url, "sensei", PASSWORD)
        ids, unique = stored_ids(teacher, made["id"])
        self.assertEqual(len(ids), len(unique))
        self.assertEqual(unique, set().union(*(p.ids() for p in pupils)))

    def test_two_servers_on_one_postgres_store_a_retried_batch_once(self):
        pg = self.postgres()
        store = ("--postgres", pg.url)
        cs.add_teacher(self.data, "sensei", PASSWORD, store)
        other = os.path.join(self.tmp.name, "data2")
        os.mkdir(other)
        a, b = self.server(store), self.server(store, other)
        teacher, made, pupils = class_with_pupils(a.url, 4)

        # The same batch to one server, then to the other: stored once, known the second time.
        p = pupils[0]
        first = cs.send(a.url, p.token, p.batches[0]).json()
        second = cs.send(b.url, p.token, p.batches[0]).json()
        self.assertEqual(first, {"stored": BATCH, "known": 0})
        self.assertEqual(second, {"stored": 0, "known": BATCH})

        # The same batches to both servers at the same moment: each attempt is stored once,
        # and the two answers together account for the batch exactly.
        answers = []
        for p in pupils[1:]:
            for batch in p.batches[:4]:
                got = [None, None]
                go = threading.Barrier(2)

                def send(i, url, batch=batch, got=got, go=go, token=p.token):
                    go.wait(10)
                    got[i] = cs.send(url, token, batch, 20)

                threads = [threading.Thread(target=send, args=(i, u)) for i, u in enumerate((a.url, b.url))]
                for t in threads:
                    t.start()
                for t in threads:
                    t.join(30)
                self.assertEqual([r.status for r in got], [200, 200], [r.body for r in got])
                bodies = [r.json() for r in got]
                self.assertEqual(sum(x["stored"] for x in bodies), BATCH, bodies)
                self.assertEqual(sum(x["known"] for x in bodies), BATCH, bodies)
                answers.append(bodies)

        # The teacher's session from one server is good on the other: no state in the server.
        self.assertEqual(teacher.call("GET", "/api/v1/classes").status, 200)
        teacher.base = b.url
        ids, unique = stored_ids(teacher, made["id"])
        self.assertEqual(len(ids), len(unique))
        self.assertEqual(len(ids), BATCH + 3 * 4 * BATCH)


if __name__ == "__main__":
    result = unittest.TextTestRunner(verbosity=2).run(
        unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__]))
    sys.exit(0 if result.wasSuccessful() else 1)

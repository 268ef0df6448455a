"""A real velorin-server on a free loopback port in a temporary folder, and a small HTTP client
for its /api/v1, for the teacher's page tests, the fault tests and the benchmark."""
import json
import os
import queue
import signal
import subprocess
import threading
import time
import http.client
import urllib.parse
import uuid

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BINARY = os.environ.get("VELORIN_SERVER", os.path.join(ROOT, "build", "velorin-server"))
READY = "velorin-server: serving "
KINDS = (2769, 2770, 2771, 2772, 2775, 2776, 2777, 2778, 2779, 2781, 2782, 2787)


def add_teacher(data, name, password, store=()):
    """Creates a teacher with a known password (read from standard input)."""
    proc = subprocess.run([BINARY, "--data", data, *store, "add-teacher", name, "--password-stdin"],
                          input=(password + "\n").encode(), capture_output=True, timeout=60)
    if proc.returncode != 0:
        raise RuntimeError(f"add-teacher failed: {proc.stderr.decode(errors='replace')}")


class Server:
    """One server process. start() waits for its address line; stop() sends SIGTERM and waits;
    kill() is kill -9."""

    def __init__(self, data, store=(), extra=()):
        self.data, self.args = data, [BINARY, "--data", data, "--bind", "127.0.0.1", "--port", "0",
                                      *store, *extra]
        self.proc, self.url, self.lines = None, None, []

    def start(self, timeout=60):
        self.proc = subprocess.Popen(self.args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        found = queue.Queue()

        def read():
            for raw in self.proc.stdout:
                line = raw.decode(errors="replace").rstrip("\n")
                self.lines.append(line)
                if line.startswith(READY):
                    found.put(line[len(READY):].strip())
            found.put(None)

        threading.Thread(target=read, daemon=True).start()
        try:
            url = found.get(timeout=timeout)
        except queue.Empty:
            url = None
        if not url:
            self.stop()
            raise RuntimeError("the server did not start: " + " | ".join(self.lines[-5:]))
        self.url = url if url.endswith("/") else url + "/"
        return self

    def stop(self, timeout=30):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(timeout)
        return self.proc.returncode if self.proc else None

    def kill(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(30)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


class Response:
    def __init__(self, status, headers, body):
        self.status, self.headers, self.body = status, headers, body

    def json(self):
        return json.loads(self.body.decode("utf-8"))

    def text(self):
        return self.body.decode("utf-8")


def call(base, method, path, body=None, headers=None, timeout=20, source=None):
    """One request; an HTTP error status is a Response too. A refused connection or a timeout
    raises OSError. source is a loopback address to send from (127.0.0.2, ...), for as many
    pupils' addresses as a school has."""
    headers = dict(headers or {})
    data = None
    if body is not None:
        data = body if isinstance(body, bytes) else json.dumps(body).encode()
        headers.setdefault("Content-Type", "application/json")
    where = urllib.parse.urlsplit(base)
    conn = http.client.HTTPConnection(where.hostname, where.port, timeout=timeout,
                                      source_address=(source, 0) if source else None)
    try:
        conn.request(method, path, body=data, headers=headers)
        res = conn.getresponse()
        return Response(res.status, res.headers, res.read())
    except http.client.HTTPException as e:
        raise OSError(f"{method} {path}: {e!r}") from e
    finally:
        conn.close()


def pupil_address(n):
    """A loopback address of its own for pupil n (the server limits joins per address)."""
    return f"127.0.{n // 250}.{n % 250 + 2}"


class Teacher:
    """A signed-in teacher: the session cookie and the CSRF token."""

    def __init__(self, base, user, password):
        self.base = base
        res = call(base, "POST", "/api/v1/session", {"user": user, "password": password})
        if res.status != 200:
            raise RuntimeError(f"sign-in failed: {res.status} {res.body!r}")
        self.csrf = res.json()["csrf"]
        self.cookie = res.headers["Set-Cookie"].split(";")[0]

    def call(self, method, path, body=None, timeout=20):
        headers = {"Cookie": self.cookie}
        if method != "GET":
            headers["X-CSRF-Token"] = self.csrf
        return call(self.base, method, path, body, headers, timeout)

    def make_class(self, name):
        res = self.call("POST", "/api/v1/classes", {"name": name})
        assert res.status == 201, (res.status, res.body)
        return res.json()

    def attempts(self, class_id, timeout=20):
        res = self.call("GET", f"/api/v1/classes/{class_id}/attempts", timeout=timeout)
        assert res.status == 200, (res.status, res.body)
        return res.json()


def join(base, code, number, timeout=20, source=None):
    res = call(base, "POST", "/api/v1/join", {"code": code, "number": number}, timeout=timeout,
               source=source)
    assert res.status == 201, (res.status, res.body)
    return res.json()["token"]


def attempt(code=2772, answer="10", expected="10", when=None, seed=None, sub_mode=0, tries=1,
            seen=False):
    """One marked answer as the pupils' side sends it."""
    return {"id": str(uuid.uuid4()), "time": int(when or time.time()), "code": code,
            "subMode": sub_mode, "seed": seed if seed is not None else uuid.uuid4().int % 100000,
            "answer": answer, "expected": expected, "correct": answer == expected, "try": tries,
            "seen": seen}


def send(base, token, batch, timeout=20):
    return call(base, "POST", "/api/v1/attempts", batch, {"Authorization": f"Bearer {token}"},
                timeout)


def _pg_bin(name):
    versions = sorted(os.listdir("/usr/lib/postgresql"), key=lambda v: int(v.split(".")[0]))
    return os.path.join("/usr/lib/postgresql", versions[-1], "bin", name)


class Postgres:
    """A private PostgreSQL cluster in a temporary folder of its own on a free loopback port, run
    as the postgres user when the tests run as root. stop() and start() may be repeated (an
    outage); close() stops it and deletes the folder."""

    def __init__(self):
        import socket
        import tempfile
        self.folder = tempfile.mkdtemp(prefix="velorin-pg-")
        self.data = os.path.join(self.folder, "pg")
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        self.user = "postgres" if os.geteuid() == 0 else None
        self.url = f"postgresql://{self.user or os.environ.get('USER', 'postgres')}@127.0.0.1:{self.port}/velorin"
        os.makedirs(self.data)
        if self.user:
            import shutil
            shutil.chown(self.folder, self.user)
            shutil.chown(self.data, self.user)
        self._run(_pg_bin("initdb"), "-D", self.data, "--auth=trust", "-E", "UTF8",
                  "--locale=C.UTF-8", "-U", self.user or os.environ.get("USER", "postgres"))
        with open(os.path.join(self.data, "postgresql.conf"), "a", encoding="utf-8") as f:
            f.write(f"listen_addresses = '127.0.0.1'\nport = {self.port}\n"
                    f"unix_socket_directories = '{self.data}'\nfsync = on\n")
        self.start()
        self._run(_pg_bin("createdb"), "-h", "127.0.0.1", "-p", str(self.port), "-U",
                  self.user or os.environ.get("USER", "postgres"), "velorin")

    def _run(self, *cmd):
        cmd = (["runuser", "-u", self.user, "--"] if self.user else []) + list(cmd)
        proc = subprocess.run(cmd, capture_output=True, timeout=120)
        if proc.returncode != 0:
            raise RuntimeError(f"{' '.join(cmd)} failed: {proc.stderr.decode(errors='replace')}")

    def start(self):
        self._run(_pg_bin("pg_ctl"), "-D", self.data, "-l", os.path.join(self.data, "log"), "-w",
                  "start")

    def stop(self):
        self._run(_pg_bin("pg_ctl"), "-D", self.data, "-m", "fast", "-w", "stop")

    def close(self):
        import shutil
        try:
            self.stop()
        except RuntimeError:
            pass  # already stopped
        shutil.rmtree(self.folder, ignore_errors=True)

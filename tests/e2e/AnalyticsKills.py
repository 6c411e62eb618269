#!/usr/bin/env python3
"""Plays the game headless again and again on one data folder, killing it (SIGKILL) at random
moments or letting it quit, while a collector on 127.0.0.1 answers its analytics uploads with
200, 500, a 500 after keeping the events, slowly, or not at all. Then one last run with a
collector that always answers. Every event the outboxes ever held must have reached the
collector; copies are counted by "id" (a collector drops them).

  AnalyticsKills.py GAME RESOURCES WORK
"""
import glob
import http.server
import json
import os
import random
import shutil
import signal
import socketserver
import subprocess
import sys
import threading
import time

game, resources, work = sys.argv[1:4]
rng = random.Random(20270102)
lock = threading.Lock()
copies = {}  # id -> times the collector kept it
answers = {"mix": True}


class Collector(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = json.loads(self.rfile.read(int(self.headers.get("Content-Length", 0))))
        with lock:
            r = rng.random() if answers["mix"] else 0.0
        if r >= 0.6 and r < 0.75:  # refused
            self.send_response(500)
            self.end_headers()
            return
        with lock:
            for e in body["events"]:
                copies[e["id"]] = copies.get(e["id"], 0) + 1
        if r >= 0.95:  # kept, never answered
            time.sleep(3)
            return
        if r >= 0.85:  # kept, answered slowly
            time.sleep(0.4)
        self.send_response(500 if 0.75 <= r < 0.85 else 200)
        self.end_headers()

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Collector)
threading.Thread(target=server.serve_forever, daemon=True).start()
url = "http://127.0.0.1:%d/collect" % server.server_address[1]

shutil.rmtree(work, ignore_errors=True)
data = os.path.join(work, "data")
res = os.path.join(work, "resources")
shutil.copytree(resources, res)
settings_file = os.path.join(res, "ServicesSettings.json")
with open(settings_file) as f:
    settings = json.load(f)
settings.update(uploadIntervalSeconds=0.3, uploadTimeoutSeconds=1, uploadMaxBackoffSeconds=1, uploadBatchMax=3)
with open(settings_file, "w") as f:
    json.dump(settings, f)
os.makedirs(data)

seen = set()  # every id an outbox held


def watch_outboxes():
    for path in glob.glob(os.path.join(data, "analytics", "*.jsonl")):
        try:
            with open(path) as f:
                for line in f:
                    try:
                        seen.add(json.loads(line)["id"])
                    except (ValueError, KeyError):
                        pass  # a line being written
        except OSError:
            pass


def play(frames, kill_after=None):
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    p = subprocess.Popen([game, "--headless", "--frames", str(frames), "--resources", res, "--data-dir", data,
                          "--collector", url], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    start = time.time()
    while p.poll() is None:
        watch_outboxes()
        if kill_after is not None and time.time() - start > kill_after:
            p.send_signal(signal.SIGKILL)
            p.wait()
            return "killed"
        time.sleep(0.02)
    watch_outboxes()
    return "quit %d" % p.returncode


runs = []
for i in range(6):
    if rng.random() < 0.6:
        runs.append(play(100000, kill_after=rng.uniform(1.0, 5.0)))
    else:
        runs.append(play(rng.randint(150, 600)))
answers["mix"] = False
for _ in range(2):  # the last runs find a collector that always answers
    runs.append(play(600))

# What the last quit recorded ("Game End") waits in the outboxes for the next run.
waiting = set()
for path in glob.glob(os.path.join(data, "analytics", "*.jsonl")):
    with open(path) as f:
        waiting |= {json.loads(line)["id"] for line in f if line.strip()}
with lock:
    received = dict(copies)
lost = sorted(seen - set(received) - waiting)
unknown = sorted(set(received) - seen)
duplicates = sum(n - 1 for n in received.values())
print("runs: %s" % ", ".join(runs))
# An event sent and acknowledged between two looks at the outbox arrives without being seen there.
print("analytics with kills: %d events, %d duplicate copies (dropped by id), %d lost, %d waiting for the next run"
      " (%d arrived between looks)" % (len(seen | set(received)), duplicates, len(lost), len(waiting), len(unknown)))
if lost or not seen or len(waiting) > 4:
    print("lost: %s; waiting: %d" % (lost[:10], len(waiting)))
    sys.exit(1)

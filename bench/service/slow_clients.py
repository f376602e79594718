#!/usr/bin/env python3
"""Slow clients beside a prober, for bench/service/load.sh.

CLIENTS connections from 127.0.0.1 send a request line and then one header byte every INTERVAL
seconds, never ending the head; each one the server drops is opened again, so the pressure stays.
Meanwhile a prober from 127.0.0.2 sends a whole request on a new connection every PROBE_EVERY
seconds and times the reply. Prints one line; exits 1 when a probe went unanswered.
"""
import argparse
import resource
import select
import socket
import threading
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--clients", type=int, default=1000)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--interval", type=float, default=2)
    parser.add_argument("--probe-every", type=float, default=0.25)
    parser.add_argument("--probe-timeout", type=float, default=5)
    parser.add_argument("--path", default="/healthz")
    args = parser.parse_args()

    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

    start_line = f"GET {args.path} HTTP/1.1\r\nHost: x\r\nX-Slow: ".encode()

    def open_slow():
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        s.connect(("127.0.0.1", args.port))
        s.sendall(start_line)
        s.setblocking(False)
        return s

    slow = [open_slow() for _ in range(args.clients)]
    reopened = 0
    stop = threading.Event()
    latencies = []
    failures = []

    def probe():
        request = f"GET {args.path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n".encode()
        while not stop.is_set():
            began = time.monotonic()
            try:
                with socket.socket() as s:
                    s.settimeout(args.probe_timeout)
                    s.bind(("127.0.0.2", 0))
                    s.connect(("127.0.0.1", args.port))
                    s.sendall(request)
                    reply = b""
                    while True:
                        chunk = s.recv(4096)
                        if not chunk:
                            break
                        reply += chunk
                if reply.startswith(b"HTTP/1.1 200"):
                    latencies.append(time.monotonic() - began)
                else:
                    failures.append(reply[:40])
            except OSError as error:
                failures.append(str(error))
            stop.wait(max(0.0, args.probe_every - (time.monotonic() - began)))

    prober = threading.Thread(target=probe)
    prober.start()
    end = time.monotonic() + args.seconds
    while time.monotonic() < end:
        tick = time.monotonic()
        for i, s in enumerate(slow):
            dropped = False
            try:
                readable, _, _ = select.select([s], [], [], 0)
                if readable and not s.recv(4096):
                    dropped = True
                else:
                    s.send(b"s")
            except OSError:
                dropped = True
            if dropped:
                s.close()
                slow[i] = open_slow()
                reopened += 1
        time.sleep(max(0.0, args.interval - (time.monotonic() - tick)))
    stop.set()
    prober.join()
    for s in slow:
        s.close()

    answered = len(latencies)
    total = answered + len(failures)
    latencies.sort()

    def ms(q):
        return latencies[min(len(latencies) - 1, int(q * len(latencies)))] * 1000 if latencies else 0

    print(f"{args.clients} slow clients for {args.seconds:.0f} s (a byte every {args.interval:g} s "
          f"each, {reopened} reopened after being dropped): {answered}/{total} probes answered, "
          f"p50 {ms(0.5):.1f} ms, p99 {ms(0.99):.1f} ms, max {ms(1.0):.1f} ms")
    return 0 if total > 0 and not failures else 1


if __name__ == "__main__":
    raise SystemExit(main())

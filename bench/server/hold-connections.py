#!/usr/bin/env python3
"""Holds IDLE idle connections and SLOW slow header senders (one byte every 4 s) open against
127.0.0.1:PORT until killed, reopening any the server closes.   hold-connections.py PORT IDLE SLOW"""
import socket, sys, time

port, idle, slow = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
header = b"POST /Object/GetObjects HTTP/1.1\r\nHost: x\r\n"

def connect():
    s = socket.socket()
    s.connect(("127.0.0.1", port))
    s.setblocking(False)
    return s

held = [connect() for _ in range(idle)]
senders = [[connect(), 0] for _ in range(slow)]
print("holding", flush=True)
while True:
    for entry in senders:
        try:
            entry[0].send(header[entry[1] % len(header):entry[1] % len(header) + 1])
            entry[1] += 1
        except OSError:
            entry[0].close()
            entry[0], entry[1] = connect(), 0
    time.sleep(4)

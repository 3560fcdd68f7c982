#!/usr/bin/env python3
"""Runs the classroom step lists in order against a fresh backend and checks, over the
protocol, what each list left on the server."""
import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import time
import urllib.error
import urllib.request
import zlib

TITLE = "E2ECLASS"
PEOPLE = {
    "ORVANA_TEACHER_EMAIL": "teacher@school.test", "ORVANA_TEACHER_PASSWORD": "teach-pass-1",
    "ORVANA_TEACHER_NAME": "Ms Novak", "ORVANA_GROUP_NAME": "Physics 7B",
    "ORVANA_STUDENT_EMAIL": "student@school.test", "ORVANA_STUDENT_PASSWORD": "learn-pass-1",
    "ORVANA_STUDENT_NAME": "Adam Student",
}
# Motion (module 1) on, Forces (2) and the rest off; Velocity (page 102, the second of Motion) hidden.
PUBLISHED = {"m": [1], "p": [102]}


class Failure(Exception):
    pass


class Backend:
    def __init__(self, binary, work):
        self.log = open(work / "backend.log", "w+")
        self.proc = subprocess.Popen(
            [binary, "--listen", "127.0.0.1:0", "--db", str(work / "backend.sqlite"), "--title-id", TITLE,
             "--outbox", str(work / "outbox"), "--client-rate-limit", "0"],
            stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            self.log.seek(0)
            m = re.search(r"listening on (http://127\.0\.0\.1:\d+)", self.log.read())
            if m:
                self.url = m.group(1)
                return
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        raise Failure("the backend did not start")

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()

    def call(self, path, body, headers=None):
        request = urllib.request.Request(self.url + path, json.dumps(body).encode(), method="POST",
                                         headers={"Content-Type": "application/json", **(headers or {})})
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return json.loads(answer.read())
        except urllib.error.HTTPError as e:
            return json.loads(e.read() or b"{}")

    def login(self, email, password):
        answer = self.call("/Client/LoginWithEmailAddress", {"Email": email, "Password": password, "TitleId": TITLE})
        if answer.get("code") != 200:
            raise Failure("sign-in of %s failed: %s" % (email, answer.get("error")))
        token = answer["data"]["EntityToken"]
        return {"X-EntityToken": token["EntityToken"]}, token["Entity"]["Id"]

    def groups(self, auth):
        return self.call("/Group/ListMembership", {}, auth)["data"]["Groups"]


def expect(condition, message):
    if not condition:
        raise Failure(message)


def run_list(args, env, work, name):
    out = work / name
    started = time.monotonic()
    result = subprocess.run([args.orvana, "--screenshots", str(args.lists / (name + ".json")), "--out", str(out)]
                            + (["--size", args.size] if args.size else []),
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    (work / (name + ".log")).write_bytes(result.stdout)
    print("%s: status %d in %.1f s" % (name, result.returncode, time.monotonic() - started))
    if result.returncode != 0:
        sys.stdout.write(result.stdout.decode(errors="replace")[-3000:])
        raise Failure("%s ended with status %d" % (name, result.returncode))
    return out


def pictures(out):
    return {p.stem for p in out.rglob("*.png")}


def read_png(path):
    """Width, height, channels and rows of an 8-bit, non-interlaced grey/RGB/RGBA PNG."""
    data = path.read_bytes()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or interlace or channels is None:
        raise Failure("%s: a PNG kind this check does not read" % path)
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def compare(drawn, reference, masks, tolerance=24, allowed=0.002):
    """Fraction of pixels outside the masks that differ by more than the tolerance in a channel."""
    w, h, c, rows = read_png(drawn)
    rw, rh, rc, rrows = read_png(reference)
    if (w, h, c) != (rw, rh, rc):
        return "%s is %dx%d, its reference %dx%d" % (drawn.name, w, h, rw, rh)
    masked = [[False] * w for _ in range(h)]
    for x0, y0, x1, y1 in masks:
        for y in range(max(0, int(y0 * h)), min(h, int(y1 * h) + 1)):
            for x in range(max(0, int(x0 * w)), min(w, int(x1 * w) + 1)):
                masked[y][x] = True
    differing = 0
    for y in range(h):
        a, b = rows[y], rrows[y]
        for x in range(w):
            if not masked[y][x] and any(abs(a[x * c + k] - b[x * c + k]) > tolerance for k in range(c)):
                differing += 1
    fraction = differing / (w * h)
    return None if fraction < allowed else "%s: %d pixels differ" % (drawn.name, differing)


def check_references(args, out):
    """The signed-in screens against the committed references, the join code and its QR code
    masked (they are new with every group); ORVANA_UPDATE_REFERENCES writes them instead."""
    if not args.references:
        return
    masks = json.loads((args.references / "masks.json").read_text())
    for name, boxes in masks.items():
        for drawn in out.rglob(name + ".png"):
            language = drawn.parent.name
            reference = args.references / language / drawn.name
            if os.environ.get("ORVANA_UPDATE_REFERENCES"):
                reference.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(drawn, reference)
                continue
            expect(reference.exists(), "no reference for %s (drawn: %s)" % (drawn.name, drawn))
            # Right-to-left screens are mirrored, their masks with them.
            if language == "ar":
                boxes = [[1 - x1, y0, 1 - x0, y1] for x0, y0, x1, y1 in boxes]
            problem = compare(drawn, reference, boxes)
            expect(problem is None, "%s (drawn: %s)" % (problem, drawn))


def main():
    parser = argparse.ArgumentParser()
    for option in ("--orvana", "--backend", "--lists", "--work"):
        parser.add_argument(option, required=True)
    parser.add_argument("--references")
    parser.add_argument("--size")
    args = parser.parse_args()
    args.lists = pathlib.Path(args.lists)
    args.references = pathlib.Path(args.references) if args.references else None
    work = pathlib.Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    backend = Backend(args.backend, work)
    try:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        # Each run starts signed out, with no state from an earlier run.
        env.update(PEOPLE, HOME=str(work / "home"), XDG_DATA_HOME=str(work / "home" / "data"),
                   XDG_CONFIG_HOME=str(work / "home" / "config"), ORVANA_BACKEND_ENDPOINT=backend.url,
                   ORVANA_TITLE_ID=TITLE, SDL_AUDIODRIVER="dummy")

        out = run_list(args, env, work, "1-teacher-creates")
        teacher, _ = backend.login(PEOPLE["ORVANA_TEACHER_EMAIL"], PEOPLE["ORVANA_TEACHER_PASSWORD"])
        groups = backend.groups(teacher)
        expect(len(groups) == 1, "the teacher should be in one group, not %d" % len(groups))
        expect(groups[0]["GroupName"].startswith(PEOPLE["ORVANA_GROUP_NAME"]), "group name " + groups[0]["GroupName"])
        expect(any(r["RoleId"] == "admins" for r in groups[0]["Roles"]), "the teacher should administer the group")
        group = groups[0]["Group"]
        expect("TeacherGroup" in pictures(out), "no picture of the group screen")
        check_references(args, out)

        # The code as a student might type it: in groups of five, lower case.
        code = group["Id"]
        env["ORVANA_JOIN_CODE"] = "-".join(code[i:i + 5] for i in range(0, len(code), 5)).lower()
        check_references(args, run_list(args, env, work, "2-student-applies"))
        student, student_id = backend.login(PEOPLE["ORVANA_STUDENT_EMAIL"], PEOPLE["ORVANA_STUDENT_PASSWORD"])
        applications = backend.call("/Group/ListGroupApplications", {"Group": group}, teacher)["data"]["Applications"]
        expect([a["Entity"]["Key"]["Id"] for a in applications] == [student_id],
               "the student's application should be pending: %s" % applications)
        expect(backend.groups(student) == [], "the student should not be a member yet")

        check_references(args, run_list(args, env, work, "3-teacher-accepts"))
        members = backend.call("/Group/ListGroupMembers", {"Group": group}, teacher)["data"]["Members"]
        ids = {m["Key"]["Id"] for role in members for m in role["Members"]}
        expect(student_id in ids, "the student should be a member after acceptance")
        applications = backend.call("/Group/ListGroupApplications", {"Group": group}, teacher)["data"]["Applications"]
        expect(applications == [], "no application should remain: %s" % applications)
        objects = backend.call("/Object/GetObjects", {"Entity": group, "EscapeObject": True}, student)["data"]["Objects"]
        expect("PD" in objects, "the group has no published document")
        document = json.loads(objects["PD"]["EscapedDataObject"])
        expect(document == PUBLISHED, "published document %s, expected %s" % (document, PUBLISHED))

        out = run_list(args, env, work, "4-student-reads")
        expect({"StudentCatalogue", "StudentPage1", "StudentPage3"} <= pictures(out), "the student's pictures are missing")
        expect(len(backend.groups(student)) == 1, "the student should still be a member")

        run_list(args, env, work, "5-teacher-removes")
        expect(backend.groups(teacher) == [], "the group should be gone for the teacher")
        expect(backend.groups(student) == [], "the group should be gone for the student")
    except Failure as e:
        print("FAILED: %s" % e)
        return 1
    finally:
        backend.stop()
    print("classroom flow passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

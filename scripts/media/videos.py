# Short clips of small simulations, drawn frame by frame with cairo and encoded with ffmpeg.
import math
import subprocess

import cairo

W, H, FPS = 1280, 720, 30
BG, INK, BLUE, ORANGE, GREEN, RED = (0.97, 0.97, 0.96), (0.16, 0.2, 0.26), (0.24, 0.5, 0.88), \
    (0.88, 0.48, 0.16), (0.18, 0.62, 0.36), (0.88, 0.32, 0.29)


def encode(path, seconds, draw):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    cmd = ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", f"{W}x{H}",
           "-r", str(FPS), "-i", "-", "-c:v", "libx264", "-preset", "slow", "-crf", "30", "-tune", "animation",
           "-pix_fmt", "yuv420p", "-movflags", "+faststart", str(path)]
    enc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
    for i in range(int(seconds * FPS)):
        c = cairo.Context(surface)
        c.set_source_rgb(*BG)
        c.paint()
        c.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        draw(c, i / FPS)
        surface.flush()
        enc.stdin.write(bytes(surface.get_data()))
    enc.stdin.close()
    if enc.wait() != 0:
        raise SystemExit(f"ffmpeg failed for {path}")


def text(c, x, y, s, size=30, colour=INK):
    c.set_font_size(size)
    c.set_source_rgb(*colour)
    c.move_to(x, y)
    c.show_text(s)


def line(c, x1, y1, x2, y2, colour=INK, width=4):
    c.set_source_rgb(*colour)
    c.set_line_width(width)
    c.move_to(x1, y1)
    c.line_to(x2, y2)
    c.stroke()


def disc(c, x, y, r, colour):
    c.set_source_rgb(*colour)
    c.arc(x, y, r, 0, 2 * math.pi)
    c.fill()


def bar(c, x, base, w, h, colour, label):
    c.set_source_rgb(*colour)
    c.rectangle(x, base - h, w, h)
    c.fill()
    text(c, x, base + 40, label, 28)


def falling_ball(c, t):
    # A ball dropped from 1.8 m, once every 3 s; the graph plots its velocity against time.
    g, drop, cycle = 9.81, 1.8, 3.0
    fall = math.sqrt(2 * drop / g)
    tc = t % cycle
    tf = min(tc, fall)
    y = 0.5 * g * tf * tf
    scale = 300
    line(c, 150, 90, 150, 90 + drop * scale + 20, INK, 3)
    for k in range(0, 19, 3):
        line(c, 140, 90 + k / 10 * scale, 160, 90 + k / 10 * scale, INK, 3)
        text(c, 60, 100 + k / 10 * scale, f"{k / 10:.1f} m", 22)
    disc(c, 260, 90 + y * scale, 22, ORANGE)
    ox, oy, gw, gh = 560, 640, 600, 440
    line(c, ox, oy, ox + gw, oy)
    line(c, ox, oy, ox, oy - gh)
    text(c, ox + gw + 10, oy + 10, "t (s)", 26)
    text(c, ox + 16, oy - gh + 10, "v (m/s)", 26)
    vmax = g * fall
    for v in range(0, 7, 2):
        text(c, ox - 40, oy - v / 7 * gh + 8, str(v), 22)
    text(c, ox + 0.6 / 0.7 * gw - 8, oy + 40, "0.6", 22)
    c.set_source_rgb(*RED)
    c.set_line_width(6)
    c.move_to(ox, oy)
    c.line_to(ox + tf / 0.7 * gw, oy - g * tf / 7 * gh)
    c.stroke()
    text(c, 760, 60, f"t = {tf:.2f} s    v = {g * tf:.1f} m/s", 34, RED)
    text(c, 760, 105, "v = g·t,  g = 9.81 m/s²", 28)
    if tc >= fall:
        text(c, 200, 690, f"landed after {fall:.2f} s at {vmax:.1f} m/s", 26, GREEN)


def collision(c, t):
    # A 2 kg cart at 3 m/s hits a 1 kg cart at rest; they stick and move on at 2 m/s.
    cycle, hit = 6.0, 2.0
    tc = t % cycle
    px = 60  # pixels per metre
    after = 2 * px * (tc - hit) if tc > hit else 0
    x1 = 80 + 3 * px * min(tc, hit) + after
    x2 = 80 + 3 * px * hit + 200 + after
    line(c, 40, 400, 1240, 400, INK, 4)
    for x, w, colour, m in ((x1, 200, BLUE, "2 kg"), (x2, 100, ORANGE, "1 kg")):
        c.set_source_rgb(*colour)
        c.rectangle(x, 300, w, 70)
        c.fill()
        disc(c, x + w * 0.25, 385, 15, INK)
        disc(c, x + w * 0.75, 385, 15, INK)
        text(c, x + 10, 290, m, 26)
    p1 = 2 * (3 if tc < hit else 2)
    p2 = 1 * (0 if tc < hit else 2)
    base = 660
    bar(c, 300, base, 120, p1 * 30, BLUE, f"{p1} kg·m/s")
    bar(c, 560, base, 120, p2 * 30, ORANGE, f"{p2} kg·m/s")
    bar(c, 820, base, 120, (p1 + p2) * 30, GREEN, f"total {p1 + p2}")
    text(c, 60, 80, "momentum p = m·v is conserved", 34, INK)
    text(c, 60, 130, "before: 2 kg × 3 m/s = 6 kg·m/s    after: 3 kg × 2 m/s = 6 kg·m/s", 26, INK)


def pendulum(c, t):
    # Swinging without losses: potential and kinetic energy trade places, the total stays.
    L, amp, g, m = 2.0, math.radians(35), 9.81, 1.0
    w = math.sqrt(g / L)
    a = amp * math.cos(w * t)
    px, py, scale = 420, 80, 240
    bx, by = px + scale * L * math.sin(a), py + scale * L * math.cos(a)
    line(c, 260, py, 580, py, INK, 6)
    line(c, px, py, bx, by, INK, 3)
    disc(c, bx, by, 30, ORANGE)
    h = L * (1 - math.cos(a))
    total = m * g * L * (1 - math.cos(amp))
    ep = m * g * h
    ek = total - ep
    base, k = 620, 400 / total
    bar(c, 820, base, 100, ep * k, GREEN, "Ep")
    bar(c, 960, base, 100, ek * k, RED, "Ek")
    bar(c, 1100, base, 100, total * k, BLUE, "total")
    text(c, 760, 90, f"Ep = {ep:.2f} J   Ek = {ek:.2f} J", 30)
    text(c, 760, 140, f"m = 1 kg, l = 2 m, total = {total:.2f} J", 26)


def wave(c, t):
    # A wave on a string: 0.5 Hz, wavelength 4 m, so it moves at 2 m/s.
    f, lam, A = 0.5, 4.0, 0.6
    scale, ox, oy = 140, 80, 380
    line(c, ox, oy, ox + 8 * scale, oy, INK, 1)
    c.set_source_rgb(*BLUE)
    c.set_line_width(6)
    for i in range(0, 8 * scale + 1, 4):
        x = i / scale
        y = A * math.sin(2 * math.pi * (f * t - x / lam))
        (c.move_to if i == 0 else c.line_to)(ox + i, oy - y * scale)
    c.stroke()
    mx = 2.0
    disc(c, ox + mx * scale, oy - A * math.sin(2 * math.pi * (f * t - mx / lam)) * scale, 14, RED)
    line(c, ox + scale, 200, ox + 5 * scale, 200, GREEN, 4)
    line(c, ox + scale, 185, ox + scale, 215, GREEN, 4)
    line(c, ox + 5 * scale, 185, ox + 5 * scale, 215, GREEN, 4)
    text(c, ox + 3 * scale - 40, 185, "λ = 4 m", 28, GREEN)
    text(c, ox + 20, 110, "f = 0.5 Hz   λ = 4 m   v = f·λ = 2 m/s", 34)
    text(c, ox + 20, 650, "the red point only moves up and down; the wave moves along", 26, RED)


CLIPS = {
    "Motion/FallingBall": (12, falling_ball),
    "Forces/Collision": (12, collision),
    "Energy/Pendulum": (12, pendulum),
    "Waves/WaveOnString": (12, wave),
}

# The textbook's diagrams, drawn as SVG text. One palette for all of them: mid-tone colours that
# stay readable on the white and the dark theme, over a transparent background.
import math

BLUE, ORANGE, GREEN, RED, PURPLE, INK = "#3D7FE0", "#E07B28", "#2E9E5B", "#E0524A", "#9A6BDB", "#7F8C9D"
FONT = "DejaVu Sans, sans-serif"


class Svg:
    def __init__(self, w=800, h=450):
        self.w, self.h, self.parts = w, h, []

    def add(self, s):
        self.parts.append(s)
        return self

    def line(self, x1, y1, x2, y2, c=INK, w=4, dash=None):
        d = f' stroke-dasharray="{dash}"' if dash else ""
        return self.add(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{c}" '
                        f'stroke-width="{w}" stroke-linecap="round"{d}/>')

    def arrow(self, x1, y1, x2, y2, c=INK, w=5, head=16):
        a = math.atan2(y2 - y1, x2 - x1)
        bx, by = x2 - head * math.cos(a), y2 - head * math.sin(a)
        self.line(x1, y1, bx, by, c, w)
        p = [(x2, y2), (bx + head * 0.55 * math.sin(a), by - head * 0.55 * math.cos(a)),
             (bx - head * 0.55 * math.sin(a), by + head * 0.55 * math.cos(a))]
        return self.add('<polygon points="' + " ".join(f"{x:.1f},{y:.1f}" for x, y in p) + f'" fill="{c}"/>')

    def circle(self, x, y, r, fill=BLUE, stroke=None, w=3):
        s = f' stroke="{stroke}" stroke-width="{w}"' if stroke else ""
        return self.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{fill}"{s}/>')

    def rect(self, x, y, w, h, fill=BLUE, stroke=None, sw=3, r=6):
        s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
        return self.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r}" fill="{fill}"{s}/>')

    def path(self, d, c=INK, w=4, fill="none", dash=None):
        ds = f' stroke-dasharray="{dash}"' if dash else ""
        return self.add(f'<path d="{d}" stroke="{c}" stroke-width="{w}" fill="{fill}" '
                        f'stroke-linejoin="round" stroke-linecap="round"{ds}/>')

    def text(self, x, y, s, c=INK, size=26, anchor="middle", bold=True, italic=False):
        st = ' font-style="italic"' if italic else ""
        wt = ' font-weight="bold"' if bold else ""
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        return self.add(f'<text x="{x:.1f}" y="{y:.1f}" font-family="{FONT}" font-size="{size}" fill="{c}" '
                        f'text-anchor="{anchor}"{wt}{st}>{s}</text>')

    def cart(self, x, y, w=120, h=50, c=BLUE):
        self.rect(x, y - h - 16, w, h, c)
        self.circle(x + w * 0.22, y - 12, 12, INK)
        return self.circle(x + w * 0.78, y - 12, 12, INK)

    def axes(self, x0, y0, w, h, xl, yl):
        self.arrow(x0, y0, x0 + w, y0, INK, 4, 14)
        self.arrow(x0, y0, x0, y0 - h, INK, 4, 14)
        self.text(x0 + w - 4, y0 + 34, xl, INK, 24, "end", italic=True)
        return self.text(x0 + 18, y0 - h + 12, yl, INK, 24, "start", italic=True)

    def svg(self):
        body = "\n  ".join(self.parts)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n  {body}\n</svg>\n')


def icon(symbol_draw):
    s = Svg(256, 256)
    s.circle(128, 128, 120, "none", INK, 8)
    symbol_draw(s)
    return s


# ---------------------------------------------------------------------------------------- Motion
def motion():
    out = {}
    s = Svg(800, 300)
    s.line(60, 200, 740, 200)
    for i in range(11):
        x = 80 + i * 64
        s.line(x, 188, x, 212, INK, 3)
        s.text(x, 250, str(i), INK, 22, bold=False)
    s.text(760, 290, "x (m)", INK, 22, "end", italic=True)
    s.circle(80 + 2 * 64, 170, 18, BLUE)
    s.circle(80 + 7 * 64, 170, 18, ORANGE)
    s.arrow(80 + 2 * 64, 110, 80 + 7 * 64, 110, GREEN)
    s.text(80 + 4.5 * 64, 90, "Δs = 5 m", GREEN)
    s.text(80 + 2 * 64, 60, "start", BLUE, 22)
    s.text(80 + 7 * 64, 60, "end", ORANGE, 22)
    out["Position"] = s

    s = Svg(800, 300)
    s.line(40, 220, 760, 220, INK, 4)
    s.cart(120, 220)
    s.arrow(250, 175, 400, 175, RED)
    s.text(325, 155, "v = 5 m/s", RED)
    for i, x in enumerate((180, 380, 580)):
        s.line(x, 232, x, 256, INK, 3)
        s.text(x, 285, f"{i * 10} m", INK, 20, bold=False)
    s.text(600, 120, "10 m every 2 s", INK, 24)
    out["Velocity"] = s

    labels = [("Steady speed", [0, 1, 2, 3, 4, 5]), ("Speeding up", [0, 0.4, 1.1, 2.1, 3.4, 5]),
              ("Slowing down", [0, 1.6, 2.9, 3.9, 4.6, 5])]
    for n, (name, xs) in enumerate(labels, 1):
        s = Svg(800, 240)
        s.line(40, 170, 760, 170, INK, 3)
        for i, f in enumerate(xs):
            x = 80 + f * 128
            s.circle(x, 140, 20, [BLUE, ORANGE, PURPLE][n - 1])
            s.text(x, 215, f"{i} s", INK, 20, bold=False)
        s.text(400, 60, name, INK, 28)
        out[f"Strobe{n}"] = s

    def graph(kind):
        s = Svg(640, 420)
        x0, y0 = 90, 360
        if kind == "st":
            s.axes(x0, y0, 500, 320, "t (s)", "s (m)")
            s.path(f"M{x0},{y0} L{x0 + 200},{y0 - 160} L{x0 + 320},{y0 - 160} L{x0 + 460},{y0 - 300}", BLUE, 6)
            s.text(x0 + 60, y0 - 140, "moving", BLUE, 22, "start")
            s.text(x0 + 260, y0 - 180, "at rest", ORANGE, 22)
            s.text(x0 + 350, y0 - 280, "faster", BLUE, 22, "end")
        elif kind == "vt":
            s.axes(x0, y0, 500, 320, "t (s)", "v (m/s)")
            s.path(f"M{x0},{y0 - 40} L{x0 + 240},{y0 - 240} L{x0 + 460},{y0 - 240}", RED, 6)
            s.text(x0 + 110, y0 - 170, "a > 0", RED, 22, "end")
            s.text(x0 + 350, y0 - 260, "a = 0", RED, 22)
        else:
            s.axes(x0, y0, 500, 320, "t (s)", "v (m/s)")
            s.path(f"M{x0},{y0} L{x0 + 400},{y0 - 240} L{x0 + 400},{y0} Z", "none", 0, GREEN + "55")
            s.path(f"M{x0},{y0} L{x0 + 400},{y0 - 240}", GREEN, 6)
            s.line(x0 + 400, y0, x0 + 400, y0 - 240, INK, 3, "8 8")
            s.text(x0 + 280, y0 - 50, "area = distance", GREEN, 24)
            s.text(x0 + 400, y0 + 34, "4", INK, 22, bold=False)
            s.text(x0 - 14, y0 - 232, "20", INK, 22, "end", bold=False)
        return s

    out["DistanceTime"] = graph("st")
    out["VelocityTime"] = graph("vt")
    out["AreaUnderGraph"] = graph("area")

    s = Svg(520, 560)
    s.line(120, 40, 120, 520, INK, 3)
    for i in range(6):
        t = i * 0.1
        d = 0.5 * 9.81 * t * t
        y = 60 + d * 500 / 1.25
        s.circle(260, y, 16, ORANGE)
        s.line(112, y, 128, y, INK, 3)
        if i != 1:
            s.text(100, y + 8, f"{d:.2f} m", INK, 20, "end", bold=False)
        s.text(300, y + 8, f"t = {t:.1f} s", INK, 20, "start", bold=False)
    s.arrow(440, 120, 440, 300, RED)
    s.text(440, 340, "g", RED, 30, italic=True)
    out["FreeFall"] = s

    s = Svg(800, 300)
    s.line(40, 220, 760, 220, INK, 4)
    s.cart(80, 220, c=BLUE)
    s.arrow(210, 175, 360, 175, RED)
    s.text(285, 155, "20 m/s", RED)
    s.cart(560, 220, c=BLUE)
    s.text(620, 120, "v = 0", INK, 24)
    s.arrow(260, 80, 520, 80, GREEN)
    s.text(390, 60, "a = −5 m/s²", GREEN, 24)
    out["Braking"] = s

    ic = icon(lambda s: (s.arrow(60, 160, 196, 160, BLUE, 14, 40), s.circle(90, 100, 22, ORANGE)))
    out["Icon"] = ic
    return out


# ---------------------------------------------------------------------------------------- Forces
def forces():
    out = {}
    s = Svg(800, 320)
    s.line(40, 240, 760, 240, INK, 4)
    s.rect(330, 140, 140, 100, ORANGE)
    s.arrow(330, 190, 150, 190, BLUE)
    s.text(200, 170, "30 N", BLUE)
    s.arrow(470, 190, 720, 190, RED)
    s.text(610, 170, "50 N", RED)
    s.arrow(330, 80, 470, 80, GREEN)
    s.text(400, 60, "resultant 20 N", GREEN, 24)
    out["Resultant"] = s

    s = Svg(800, 320)
    s.line(40, 240, 760, 240, INK, 4)
    s.rect(330, 140, 140, 100, PURPLE)
    s.arrow(400, 140, 400, 40, BLUE)
    s.text(430, 70, "N", BLUE, 28, "start", italic=True)
    s.arrow(400, 240, 400, 310, RED)
    s.text(430, 300, "W", RED, 28, "start", italic=True)
    s.text(640, 110, "N = W", INK, 28)
    s.text(640, 150, "at rest", INK, 22, bold=False)
    out["Balanced"] = s

    for n, (mass, acc) in enumerate(((1, 6), (2, 3)), 1):
        s = Svg(800, 280)
        s.line(40, 220, 760, 220, INK, 4)
        w = 110 * mass
        s.cart(120, 220, w, 40 + 20 * mass, BLUE)
        s.arrow(40, 190 - 10 * mass, 118, 190 - 10 * mass, RED)
        s.text(70, 150 - 10 * mass, "6 N", RED, 24)
        s.text(120 + w / 2, 120 - 20 * mass, f"m = {mass} kg", INK, 24)
        s.arrow(560, 70, 560 + 30 * acc, 70, GREEN)
        s.text(600, 50, f"a = {acc} m/s²", GREEN, 24, "start")
        out[f"SecondLaw{n}"] = s

    s = Svg(800, 320)
    s.line(40, 280, 760, 280, INK, 4)
    for x, c in ((300, BLUE), (500, ORANGE)):
        s.circle(x, 110, 26, c)
        s.line(x, 136, x, 220, c, 8)
        s.line(x, 220, x - 30, 276, c, 8)
        s.line(x, 220, x + 30, 276, c, 8)
    s.line(300, 160, 400, 160, BLUE, 8)
    s.line(500, 160, 400, 160, ORANGE, 8)
    s.arrow(390, 70, 220, 70, RED)
    s.arrow(410, 70, 580, 70, RED)
    s.text(220, 50, "−F", RED, 26)
    s.text(580, 50, "F", RED, 26)
    out["ThirdLaw"] = s

    s = Svg(800, 300)
    s.line(40, 220, 760, 220, INK, 4)
    for x in range(60, 760, 24):
        s.line(x, 222, x - 14, 240, INK, 2)
    s.rect(320, 130, 160, 90, GREEN)
    s.arrow(480, 175, 660, 175, BLUE)
    s.text(580, 155, "pull", BLUE, 24)
    s.arrow(320, 210, 180, 210, RED)
    s.text(230, 190, "friction", RED, 24)
    out["Friction"] = s

    s = Svg(800, 360)
    for cx, label, g, wn, c in ((220, "Earth", "g = 9.8 N/kg", "W = 98 N", BLUE), (580, "Moon", "g = 1.6 N/kg", "W = 16 N", INK)):
        s.path(f"M{cx - 160},{300} Q{cx},{270} {cx + 160},{300}", c, 6)
        s.rect(cx - 40, 200, 80, 80, ORANGE)
        s.text(cx, 250, "10 kg", "#FFFFFF", 20)
        s.arrow(cx, 240, cx, 240 + (90 if label == "Earth" else 20) + 40, RED)
        s.text(cx, 60, label, c, 28)
        s.text(cx, 100, g, INK, 22, bold=False)
        s.text(cx, 140, wn, RED, 24)
    out["Weight"] = s

    s = Svg(800, 280)
    s.line(40, 220, 760, 220, INK, 4)
    s.cart(120, 220, 120, 50, BLUE)
    s.arrow(250, 170, 370, 170, RED)
    s.text(120 + 60, 130, "2 kg", INK, 22)
    s.text(310, 150, "3 m/s", RED, 22)
    s.cart(480, 220, 120, 50, ORANGE)
    s.text(540, 130, "1 kg", INK, 22)
    s.text(540, 100, "at rest", INK, 20, bold=False)
    out["Collision"] = s

    out["Icon"] = icon(lambda s: (s.rect(86, 100, 84, 70, ORANGE), s.arrow(30, 135, 84, 135, RED, 12, 30),
                                  s.arrow(172, 135, 226, 135, BLUE, 12, 30)))
    return out


# ---------------------------------------------------------------------------------------- Energy
def energy():
    out = {}
    s = Svg(800, 300)
    s.line(40, 220, 760, 220, INK, 4)
    s.rect(120, 130, 100, 90, ORANGE, None, 0)
    s.rect(520, 130, 100, 90, ORANGE + "88", None, 0)
    s.arrow(220, 175, 320, 175, RED)
    s.text(270, 155, "F = 50 N", RED, 22)
    s.arrow(170, 260, 570, 260, GREEN, 4)
    s.text(370, 290, "s = 4 m", GREEN, 22)
    s.text(570, 90, "W = 200 J", BLUE, 26)
    out["Work"] = s

    s = Svg(800, 300)
    s.line(40, 220, 760, 220, INK, 4)
    s.cart(120, 220, 140, 60, BLUE)
    s.arrow(280, 170, 420, 170, RED)
    s.text(350, 150, "v", RED, 28, italic=True)
    s.text(190, 120, "m", INK, 28, italic=True)
    s.text(600, 170, "Eₖ = ½ m v²", PURPLE, 30)
    out["Kinetic"] = s

    s = Svg(600, 420)
    s.line(40, 380, 560, 380, INK, 4)
    s.rect(120, 60, 80, 80, ORANGE)
    s.line(160, 140, 160, 380, INK, 3, "10 8")
    s.arrow(250, 380, 250, 62, GREEN, 4)
    s.text(270, 230, "h", GREEN, 30, "start", italic=True)
    s.text(440, 200, "Eₚ = m g h", PURPLE, 30)
    out["Potential"] = s

    for n, ang in enumerate((-40, 0, 40), 1):
        s = Svg(500, 420)
        s.line(100, 40, 400, 40, INK, 6)
        a = math.radians(ang)
        bx, by = 250 + 260 * math.sin(a), 40 + 260 * math.cos(a)
        s.line(250, 40, bx, by, INK, 3)
        s.circle(bx, by, 24, ORANGE)
        h = 1 - math.cos(a)
        ep, ek = h / (1 - math.cos(math.radians(40))), 1 - h / (1 - math.cos(math.radians(40)))
        s.rect(60, 400 - 80 * ep - 1, 60, 80 * ep + 1, GREEN, None, 0, 2)
        s.rect(380, 400 - 80 * ek - 1, 60, 80 * ek + 1, RED, None, 0, 2)
        s.text(90, 300, "Eₚ", GREEN, 24)
        s.text(410, 300, "Eₖ", RED, 24)
        out[f"Pendulum{n}"] = s

    s = Svg(800, 400)
    s.line(80, 360, 720, 360, INK, 4)
    s.rect(100, 200, 120, 160, INK + "66", INK, 3, 4)
    s.text(160, 290, "motor", INK, 22)
    s.line(220, 230, 520, 80, INK, 3)
    s.rect(500, 80, 80, 70, ORANGE)
    s.text(540, 125, "20 kg", "#FFFFFF", 18)
    s.arrow(640, 300, 640, 100, GREEN)
    s.text(660, 200, "10 m in 5 s", GREEN, 22, "start")
    out["Power"] = s

    s = Svg(800, 360)
    s.path("M40,80 L420,80 L420,200 L40,200 Z", "none", 0, BLUE)
    s.path("M420,80 L760,80 L760,140 L420,140 Z", "none", 0, GREEN)
    s.path("M420,140 Q520,140 560,240 L560,320 L470,320 L470,240 Q455,200 420,200 Z", "none", 0, RED)
    s.text(230, 150, "100 J in", "#FFFFFF", 26)
    s.text(600, 120, "30 J useful", "#FFFFFF", 22)
    s.text(640, 300, "70 J wasted", RED, 22, "start")
    out["Sankey"] = s

    out["Icon"] = icon(lambda s: s.path("M140,30 L80,140 L130,140 L110,226 L180,110 L130,110 Z", ORANGE, 6, ORANGE))
    return out


# ----------------------------------------------------------------------------------- Waves and light
def waves():
    out = {}
    s = Svg(800, 340)
    s.line(40, 170, 760, 170, INK, 2, "6 8")
    pts = " ".join(f"L{60 + i * 2},{170 - 90 * math.sin(2 * math.pi * i * 2 / 320):.1f}" for i in range(341))
    s.path("M60,170 " + pts[pts.index("L", 1):], BLUE, 6)
    s.arrow(140, 50, 460, 50, RED, 4, 12)
    s.arrow(460, 50, 140, 50, RED, 4, 12)
    s.text(300, 36, "λ", RED, 30)
    s.arrow(140 + 0, 170, 140, 82, GREEN, 4, 12)
    s.text(120, 130, "A", GREEN, 28, "end")
    s.text(560, 320, "crest, trough", INK, 22, bold=False)
    out["WaveQuantities"] = s

    s = Svg(800, 260)
    s.rect(30, 80, 40, 100, INK)
    for i in range(34):
        x = 100 + i * 20 + 10 * math.sin(i * 0.9)
        s.line(x, 70, x, 190, BLUE, 3)
    # Layers bunch up where cos(0.9 i) = -1 and spread out where it is +1.
    xc = 100 + 20 * (3 * math.pi / 0.9)
    xr = 100 + 20 * (6 * math.pi / 0.9)
    s.arrow(xc, 222, xc, 196, ORANGE, 3, 10)
    s.text(xc, 246, "compression", ORANGE, 22)
    s.arrow(xr, 222, xr, 196, PURPLE, 3, 10)
    s.text(xr, 246, "rarefaction", PURPLE, 22)
    s.arrow(640, 40, 760, 40, RED)
    s.text(600, 48, "v ≈ 340 m/s", RED, 22, "end")
    out["Sound"] = s

    def mirror(s):
        s.line(120, 340, 680, 340, INK, 6)
        for x in range(130, 680, 24):
            s.line(x, 344, x - 14, 362, INK, 2)
        s.line(400, 340, 400, 60, INK, 3, "10 8")

    s = Svg(800, 400)
    mirror(s)
    s.arrow(180, 120, 398, 338, ORANGE, 5)
    s.arrow(400, 340, 620, 120, ORANGE, 5)
    s.path("M400,260 A80,80 0 0,0 343,283", GREEN, 4)
    s.path("M400,260 A80,80 0 0,1 457,283", PURPLE, 4)
    s.text(360, 240, "α", GREEN, 26)
    s.text(440, 240, "α′", PURPLE, 26)
    s.text(400, 50, "normal", INK, 20, bold=False)
    out["Reflection"] = s

    s = Svg(800, 420)
    s.rect(40, 210, 720, 190, BLUE + "44", None, 0, 0)
    s.line(40, 210, 760, 210, BLUE, 3)
    s.line(400, 30, 400, 400, INK, 3, "10 8")
    s.arrow(230, 40, 398, 208, ORANGE, 5)
    s.arrow(400, 210, 490, 390, ORANGE, 5)
    s.text(120, 190, "air", INK, 22, bold=False)
    s.text(120, 260, "water", INK, 22, bold=False)
    s.text(360, 130, "α", GREEN, 26)
    s.text(430, 300, "β", PURPLE, 26)
    out["Refraction"] = s

    def lens_shape(s, cx, cy):
        s.path(f"M{cx},{cy - 140} Q{cx + 36},{cy} {cx},{cy + 140} Q{cx - 36},{cy} {cx},{cy - 140} Z", BLUE, 3, BLUE + "44")

    def lens(do, name):
        s = Svg(800, 400)
        cx, cy, f, oh = 400, 170, 100, 70
        s.line(30, cy, 770, cy, INK, 2)
        lens_shape(s, cx, cy)
        for k, lab in ((-2, "2F"), (-1, "F"), (1, "F"), (2, "2F")):
            s.circle(cx + k * f, cy, 6, INK)
            s.text(cx + k * f, cy + 36, lab, INK, 20)
        ox = cx - do
        di = 1 / (1 / f - 1 / do)
        ix, iy = cx + di, cy + oh * di / do
        s.path(f"M{ox},{cy - oh} L{cx},{cy - oh} L{ix},{iy}", ORANGE, 3)
        s.path(f"M{ox},{cy - oh} L{ix},{iy}", ORANGE, 3)
        s.arrow(ox, cy, ox, cy - oh, GREEN, 6)
        s.arrow(ix, cy, ix, iy, RED, 6)
        s.text(ox, cy - oh - 16, "object", GREEN, 20)
        s.text(ix + 14, iy + 6, "image", RED, 20, "start")
        out[name] = s

    lens(2.6 * 100, "LensFar")
    lens(1.5 * 100, "LensNear")

    s = Svg(800, 360)
    cx, cy, f, oh = 480, 180, 200, 50
    s.line(30, cy, 770, cy, INK, 2)
    lens_shape(s, cx, cy)
    ox = cx - 100
    s.path(f"M{ox},{cy - oh} L{cx},{cy - oh} L{cx + 280},{cy + 20}", ORANGE, 3)
    s.path(f"M{ox},{cy - oh} L{cx + 160},{cy + 80}", ORANGE, 3)
    s.line(cx, cy - oh, cx - 200, cy - 100, RED, 2, "8 8")
    s.line(ox, cy - oh, cx - 200, cy - 100, RED, 2, "8 8")
    s.arrow(cx - 200, cy, cx - 200, cy - 100, RED, 6)
    s.arrow(ox, cy, ox, cy - oh, GREEN, 6)
    s.text(cx - 200, cy - 116, "virtual image", RED, 20)
    for k in (-1, 1):
        s.circle(cx + k * f, cy, 6, INK)
        s.text(cx + k * f, cy + 36, "F", INK, 20)
    out["Magnifier"] = s

    out["Icon"] = icon(lambda s: s.path("M30,128 C60,40 100,40 128,128 C156,216 196,216 226,128", BLUE, 12))
    return out


def all_diagrams():
    return {"Motion": motion(), "Forces": forces(), "Energy": energy(), "Waves": waves()}

# Worksheets and teacher guides as small PDF files, set from plain text with cairo.
import cairo

A4 = (595, 842)
MARGIN = 56


def _wrap(c, text, width):
    words, lines, cur = text.split(" "), [], ""
    for w in words:
        trial = (cur + " " + w).strip()
        if c.text_extents(trial).x_advance > width and cur:
            lines.append(cur)
            cur = w
        else:
            cur = trial
    lines.append(cur)
    return lines


def document(path, title, blocks):
    """blocks: list of (kind, text), kind "h" (heading), "p" (paragraph) or "q" (numbered task)."""
    surface = cairo.PDFSurface(str(path), *A4)
    surface.set_metadata(cairo.PDF_METADATA_TITLE, title)
    surface.set_metadata(cairo.PDF_METADATA_CREATE_DATE, "2027-01-01T00:00:00Z")
    c = cairo.Context(surface)
    y = MARGIN
    task = 0

    def face(bold, size):
        c.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL,
                           cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        c.set_font_size(size)

    def newline(h):
        nonlocal y
        y += h
        if y > A4[1] - MARGIN:
            c.show_page()
            y = MARGIN + h

    face(True, 20)
    c.set_source_rgb(0.12, 0.3, 0.6)
    newline(20)
    c.move_to(MARGIN, y)
    c.show_text(title)
    newline(14)
    c.set_source_rgb(0.1, 0.1, 0.1)
    for kind, text in blocks:
        prefix = ""
        if kind == "h":
            face(True, 14)
            newline(14)
        else:
            face(False, 11)
        if kind == "q":
            task += 1
            prefix = f"{task}. "
        for i, ln in enumerate(_wrap(c, prefix + text, A4[0] - 2 * MARGIN - 16)):
            newline(16)
            c.move_to(MARGIN + (16 if kind == "q" and i else 0), y)
            c.show_text(ln)
        if kind == "q":
            for _ in range(3):
                newline(20)
                c.set_line_width(0.5)
                c.set_source_rgb(0.6, 0.6, 0.6)
                c.move_to(MARGIN + 16, y)
                c.line_to(A4[0] - MARGIN, y)
                c.stroke()
                c.set_source_rgb(0.1, 0.1, 0.1)
        newline(6)
    surface.finish()

# Writes every media file of the textbook into the content folder.
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import diagrams, pdf, videos, worksheets

CONTENT = Path("content")


def main():
    pictures = CONTENT / "Resources" / "Pictures"
    for module, items in diagrams.all_diagrams().items():
        (pictures / module).mkdir(parents=True, exist_ok=True)
        for name, svg in items.items():
            (pictures / module / f"{name}.svg").write_text(svg.svg())
    print(f"make-media: {sum(len(v) for v in diagrams.all_diagrams().values())} diagrams")

    downloads = CONTENT / "Downloads"
    for module, langs in worksheets.WORKSHEETS.items():
        (downloads / module).mkdir(parents=True, exist_ok=True)
        for lang, (title, blocks) in langs.items():
            pdf.document(downloads / module / f"Worksheet-{lang}.pdf", title, blocks)
    for lang, (title, blocks) in worksheets.GUIDE.items():
        pdf.document(downloads / f"TeacherGuide-{lang}.pdf", title, blocks)
    print("make-media: worksheets and teacher guides")

    if "--no-video" in sys.argv:
        return
    for name, (seconds, draw) in videos.CLIPS.items():
        out = CONTENT / "Resources" / "Videos" / f"{name}.mp4"
        out.parent.mkdir(parents=True, exist_ok=True)
        videos.encode(out, seconds, draw)
        size = out.stat().st_size
        print(f"make-media: {out} {size / 1e6:.2f} MB")
        if size > 1_500_000:
            raise SystemExit(f"{out} is larger than 1.5 MB")


if __name__ == "__main__":
    main()

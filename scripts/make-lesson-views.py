#!/usr/bin/env python3
"""Writes the lesson view templates (content/Resources/Templates/Content, .../PlayMode) and the
reading scene (content/Scenes/Reading.scene). This script is their source: edit it and run it
again rather than editing the generated files.

    python3 scripts/make-lesson-views.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

_next_id = [1]


def nid():
    _next_id[0] += 1
    return _next_id[0]


def ref(i, component=None):
    r = {"$ref": i}
    if component:
        r["component"] = component
    return r


def call(target, method, argument=None, component=None):
    c = {"target": ref(target, component), "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def obj(name, components=(), children=(), rect=None, active=True, id=None):
    o = {"name": name}
    if id is not None:
        o["id"] = id
    if not active:
        o["active"] = False
    if rect is not None:
        o["rect"] = rect
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


STRETCH = {"stretch": True}
TOP_STRETCH = {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 40]}


def paint(i, flag, alpha=None, preset="Image"):
    c = {"type": "ColorPresetSet", "ColorPreset": preset, "ColorFlag": flag, "_graphic": ref(i, "Graphic")}
    if alpha is not None:
        c["Alpha"] = alpha
    return c


def label(i, size, align="UpperStart", style=None, text=None, raycast=False):
    c = {"type": "Text", "FontSize": size, "Alignment": align, "RaycastTarget": raycast}
    if style:
        c["FontStyle"] = style
    if text is not None:
        c["Text"] = text
    return c


def vgroup(spacing=0, padding=None, align=None, control_h=True, expand_w=True):
    c = {"type": "VerticalLayoutGroup", "Spacing": spacing, "ChildControlWidth": True,
         "ChildControlHeight": control_h, "ChildForceExpandWidth": expand_w, "ChildForceExpandHeight": False}
    if padding:
        c["Padding"] = dict(zip(["Left", "Right", "Top", "Bottom"], padding))
    if align:
        c["ChildAlignment"] = align
    return c


def hgroup(spacing=0, padding=None, align="MiddleLeft", expand_w=False):
    c = {"type": "HorizontalLayoutGroup", "Spacing": spacing, "ChildControlWidth": True,
         "ChildControlHeight": True, "ChildForceExpandWidth": expand_w, "ChildForceExpandHeight": False,
         "ChildAlignment": align}
    if padding:
        c["Padding"] = dict(zip(["Left", "Right", "Top", "Bottom"], padding))
    return c


def element(**kw):
    c = {"type": "LayoutElement"}
    c.update(kw)
    return c


def button_with_text(name, text_term, on_click, flag="Additional", text_flag="Primary", size=18, width=None,
                     height=44, id=None, literal=None, extra=()):
    bid = id or nid()
    tid = nid()
    el = {"PreferredHeight": height, "MinHeight": height}
    if width:
        el.update({"PreferredWidth": width, "MinWidth": width})
    text_components = [label(tid, size, "MiddleCenter", "Bold", text=literal), paint(tid, text_flag)]
    if text_term:
        text_components.append({"type": "LocalizedText", "Term": text_term})
    return obj(name, id=bid, rect={"size": [width or 160, height]}, components=[
        {"type": "Image"}, paint(bid, flag),
        {"type": "Button", "TargetGraphic": ref(bid, "Image"), "OnClick": on_click},
        element(**el), *extra,
    ], children=[obj("Label", id=tid, rect=STRETCH, components=text_components)])


def template(name, root, comment):
    path = os.path.join(ROOT, "Resources", "Templates", name + ".template")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("// " + comment + "\n// Written by scripts/make-lesson-views.py; edit the script, not this file.\n")
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


def text_view():
    r = nid()
    return obj("TextContentView", id=r, active=False, rect=TOP_STRETCH, components=[
        label(r, 20, "UpperStart"), {"type": "LocalizedText"}, paint(r, "Text"),
        {"type": "TextContentView", "Text": ref(r, "Text"), "Loc": ref(r, "LocalizedText")},
    ])


def title_view():
    r, t, b, m, p, pt = nid(), nid(), nid(), nid(), nid(), nid()
    tooltip = nid()
    panel = obj("TooltipPanel", id=p, active=False,
                rect={"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 1], "pos": [0, -6], "size": [560, 60]},
                components=[{"type": "Image"}, paint(p, "Additional"), element(IgnoreLayout=True),
                            vgroup(padding=[14, 14, 10, 10]),
                            {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"}],
                children=[obj("Text", id=pt, rect=STRETCH, components=[
                    label(pt, 18, "UpperStart"), paint(pt, "Primary"), {"type": "LocalizedText"}])])
    return obj("TitleContentView", id=r, active=False, rect=TOP_STRETCH, components=[
        hgroup(spacing=12, padding=[0, 0, 12, 2], align="MiddleLeft"),
        {"type": "Tooltip", "id": tooltip, "_tooltip": ref(p), "_reparent": True},
        {"type": "TextContentView", "Text": ref(t, "Text"), "Loc": ref(t, "LocalizedText"),
         "Tooltip": ref(tooltip), "TooltipLoc": ref(pt, "LocalizedText"), "TooltipButton": ref(b)},
    ], children=[
        obj("Title", id=t, rect={"size": [600, 40]}, components=[
            label(t, 32, "MiddleStart", "Bold"), {"type": "LocalizedText"}, paint(t, "Additional"),
            element(FlexibleWidth=1)]),
        obj("TooltipButton", id=b, rect={"size": [34, 34]}, components=[
            {"type": "Image"}, paint(b, "Additional"),
            {"type": "Button", "TargetGraphic": ref(b, "Image"), "OnClick": [call(tooltip, "Show", True)]},
            element(PreferredWidth=34, PreferredHeight=34, MinWidth=34, MinHeight=34)],
            children=[obj("Mark", id=m, rect=STRETCH, components=[
                label(m, 22, "MiddleCenter", "Bold", text="?"), paint(m, "Primary")])]),
        panel,
    ])


def equation_view():
    r, f, p = nid(), nid(), nid()
    return obj("EquationContentView", id=r, active=False, rect=TOP_STRETCH, components=[
        vgroup(padding=[0, 0, 8, 8], align="UpperCenter", expand_w=False),
        {"type": "LocalizedText",
         "OnLocalize": [call(r, "OnLocalize", component="EquationContentView")]},
        {"type": "FormulaText", "Picture": ref(p, "Image"), "Fallback": ref(f, "Text")},
        {"type": "EquationContentView", "Text": ref(r, "FormulaText"), "Loc": ref(r, "LocalizedText")},
    ], children=[
        obj("Formula", id=p, rect={"size": [10, 10]}, components=[
            {"type": "Image", "RaycastTarget": False}, element(PreferredWidth=10, PreferredHeight=10)]),
        obj("Source", id=f, active=False, rect=STRETCH, components=[
            label(f, 20, "MiddleCenter", "Italic"), paint(f, "Text")]),
    ])


def download_view():
    r, i, t = nid(), nid(), nid()
    return obj("DownloadFileContentView", id=r, active=False, rect=TOP_STRETCH, components=[
        {"type": "Image"}, paint(r, "Secondary"),
        {"type": "Button", "TargetGraphic": ref(r, "Image"),
         "OnClick": [call(r, "OnDownload", component="DownloadFileContentView")]},
        hgroup(spacing=14, padding=[16, 16, 12, 12]),
        {"type": "DownloadFileContentView", "Text": ref(t, "Text"), "Loc": ref(t, "LocalizedText")},
    ], children=[
        obj("Icon", id=i, rect={"size": [36, 36]}, components=[
            label(i, 28, "MiddleCenter", "Bold", text="\u2193"), paint(i, "Additional"),
            element(PreferredWidth=36, MinWidth=36)]),
        obj("Label", id=t, rect={"size": [600, 36]}, components=[
            label(t, 20, "MiddleStart"), {"type": "LocalizedText"}, paint(t, "Additional"),
            element(FlexibleWidth=1)]),
    ])


def picture(name, height, caption_size=16):
    """An image widget that opens the preview, and its caption below."""
    p, c = nid(), nid()
    pic = obj("Picture", id=p, rect={"size": [400, height]}, components=[
        {"type": "Image", "PreserveAspect": True},
        {"type": "Button", "TargetGraphic": ref(p, "Image"), "Transition": "None",
         "OnClick": [call(p, "OnClick", component="ImagePreviewButton")]},
        {"type": "ImagePreviewButton", "image": ref(p, "Image")},
        element(PreferredHeight=height, MinHeight=height, FlexibleWidth=1)])
    cap = obj("Caption", id=c, rect={"size": [400, 24]}, components=[
        label(c, caption_size, "UpperCenter", "Italic"), {"type": "LocalizedText"}, paint(c, "Text")])
    return p, c, pic, cap


def art_view():
    r = nid()
    p, c, pic, cap = picture("Picture", 360, 17)
    return obj("ArtContentView", id=r, active=False, rect=TOP_STRETCH, components=[
        vgroup(spacing=8, padding=[0, 0, 6, 6], align="UpperCenter"),
        {"type": "ArtContentView", "Image": ref(p, "Image"), "Loc": ref(c, "LocalizedText"),
         "Placeholder": {"$asset": "Sprites/PicturePlaceholder"}},
    ], children=[pic, cap])


def multi_art_view(slots=4):
    r, row, c = nid(), nid(), nid()
    slot_objs = []
    for k in range(slots):
        s = nid()
        p, sc, pic, cap = picture("Picture", 220, 15)
        slot_objs.append(obj("Slot%d" % (k + 1), id=s, rect={"size": [300, 260]}, components=[
            vgroup(spacing=6, align="UpperCenter"),
            {"type": "MultiArtPicture", "Image": ref(p, "Image"), "Text": ref(sc, "LocalizedText")},
            element(FlexibleWidth=1)], children=[pic, cap]))
    return obj("MultiArtContentView", id=r, active=False, rect=TOP_STRETCH, components=[
        vgroup(spacing=8, padding=[0, 0, 6, 6], align="UpperCenter"),
        {"type": "MultiArtContentView", "Loc": ref(c, "LocalizedText"),
         "Placeholder": {"$asset": "Sprites/PicturePlaceholder"}},
    ], children=[
        obj("Row", id=row, rect={"size": [800, 260]}, components=[hgroup(spacing=16, align="UpperCenter", expand_w=True)],
            children=slot_objs),
        obj("Caption", id=c, rect={"size": [800, 24]}, components=[
            label(c, 17, "UpperCenter", "Italic"), {"type": "LocalizedText"}, paint(c, "Text")]),
    ])


def quiz_view():
    r = nid()
    # The answer: a check box and its text; the text's colour marks it right or wrong.
    a, box, mark, at = nid(), nid(), nid(), nid()
    answer = obj("QuizAnswer", id=a, active=False, rect={"size": [600, 36]}, components=[
        hgroup(spacing=12, padding=[4, 4, 2, 2]),
        {"type": "Toggle", "TargetGraphic": ref(box, "Image"), "Graphic": ref(mark, "Text"), "IsOn": False},
        {"type": "QuizAnswer", "Toggle": ref(a, "Toggle"), "AnswerText": ref(at, "Text"),
         "AnswerColorSet": ref(at, "ColorPresetSet")},
    ], children=[
        obj("Box", id=box, rect={"size": [28, 28]}, components=[
            {"type": "Image"}, paint(box, "Primary"),
            element(PreferredWidth=28, PreferredHeight=28, MinWidth=28, MinHeight=28)],
            children=[obj("Mark", id=mark, rect=STRETCH, components=[
                label(mark, 22, "MiddleCenter", "Bold", text="\u2713"), paint(mark, "Additional")])]),
        obj("Text", id=at, rect={"size": [560, 30]}, components=[
            label(at, 20, "MiddleStart"), paint(at, "Text"), element(FlexibleWidth=1)]),
    ])
    q, qt = nid(), nid()
    question = obj("QuizQuestion", id=q, active=False, rect={"size": [800, 60]}, components=[
        vgroup(spacing=6),
        {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize", "enabled": False},
        {"type": "QuizQuestion", "Template": ref(a, "QuizAnswer"), "QuestionText": ref(qt, "Text"),
         "fitter": ref(q, "ContentSizeFitter")},
    ], children=[obj("QuestionText", id=qt, rect={"size": [800, 30]}, components=[
        label(qt, 20, "UpperStart", "Bold"), paint(qt, "Text")])])
    bottom, resp, ab, tip, tipt = nid(), nid(), nid(), nid(), nid()
    tooltip_panel = obj("ExplanationPanel", id=tip, active=False,
                        rect={"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 0], "pos": [0, 8], "size": [560, 60]},
                        components=[{"type": "Image"}, paint(tip, "Additional"), element(IgnoreLayout=True),
                                    vgroup(padding=[14, 14, 10, 10]),
                                    {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"}],
                        children=[obj("Text", id=tipt, rect=STRETCH, components=[
                            label(tipt, 18), paint(tipt, "Primary"), {"type": "LocalizedText"}])])
    explain_tooltip = nid()
    explain = button_with_text("AnswerButton", "Quiz/Explain", [call(explain_tooltip, "Show", True)], id=ab,
                               width=170, extra=[{"type": "Tooltip", "id": explain_tooltip, "_tooltip": ref(tip),
                                                  "_reparent": True}])
    explain["active"] = False
    explain["children"].append(tooltip_panel)
    bottom_obj = obj("Bottom", id=bottom, rect={"size": [800, 48]}, components=[hgroup(spacing=16)], children=[
        button_with_text("CheckButton", "Quiz/Check", [call(r, "Check", component="QuizContentView")], width=170),
        obj("Response", id=resp, rect={"size": [300, 40]}, components=[
            label(resp, 20, "MiddleStart", "Bold"), {"type": "LocalizedText"}, element(FlexibleWidth=1)]),
        explain,
    ])
    return obj("QuizContentView", id=r, active=False, rect=TOP_STRETCH, components=[
        {"type": "Image"}, paint(r, "Secondary"),
        vgroup(spacing=12, padding=[20, 20, 16, 16]),
        {"type": "QuizContentView", "Template": ref(q, "QuizQuestion"), "Bottom": ref(bottom),
         "WrongTerm": "Quiz/Wrong", "CorrectTerm": "Quiz/Correct", "ResponseLoc": ref(resp, "LocalizedText"),
         "ResponseText": ref(resp, "Text"), "AnswerButton": ref(ab), "AnswerTooltip": ref(tipt, "LocalizedText")},
    ], children=[obj("Templates", active=False, rect={"size": [0, 0]}, components=[element(IgnoreLayout=True)],
                     children=[question, answer]), bottom_obj])


def slider(sid, fill, handle, on_changed, extra=()):
    return obj("Seek", id=sid, rect={"size": [400, 24]}, components=[
        {"type": "Image", "Color": "#00000000"},
        {"type": "Slider", "FillRect": ref(fill), "HandleRect": ref(handle), "WholeNumbers": False,
         "OnValueChanged": on_changed},
        element(FlexibleWidth=1, PreferredHeight=24, MinHeight=24), *extra,
    ], children=[
        obj("Track", id=(t := nid()), rect={"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "size": [0, 6]},
            components=[{"type": "Image"}, paint(t, "Primary", alpha=0.4)]),
        obj("FillArea", rect={"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "size": [-20, 6]}, children=[
            obj("Fill", id=fill, rect={"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [10, 0]},
                components=[{"type": "Image", "RaycastTarget": False}, paint(fill, "Primary")])]),
        obj("HandleArea", rect={"stretch": True, "size": [-20, 0]}, children=[
            obj("Handle", id=handle, rect={"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [20, 0]},
                components=[{"type": "Image"}, paint(handle, "Primary")])]),
    ])


def play_pause(pid, view_ref, bar_ref):
    return obj("PlayPause", id=pid, rect={"size": [40, 40]}, components=[
        {"type": "Image", "Sprite": {"$asset": "Sprites/Play"}, "PreserveAspect": True},
        {"type": "Button", "TargetGraphic": ref(pid, "Image"), "Transition": "None",
         "OnClick": [call(pid, "RelayPlayPause", component="VideoPlayPause")]},
        {"type": "VideoPlayPause", "Image": ref(pid, "Image"), "VideoView": view_ref,
         "PlaySprite": {"$asset": "Sprites/Play"}, "PauseSprite": {"$asset": "Sprites/Pause"},
         "VideoControlBar": bar_ref},
        element(PreferredWidth=40, PreferredHeight=40, MinWidth=40)])


def video_view():
    r, screen, img, none, loading, bar, pp, sk, fill, handle, sp, big = (nid() for _ in range(12))
    return obj("VideoContentView", id=r, active=False, rect=TOP_STRETCH, components=[
        vgroup(padding=[0, 0, 6, 6], align="UpperCenter"),
        {"type": "VideoPlayer"},
        {"type": "VideoContentView", "LoadingBlock": ref(loading), "RawImage": ref(img, "RawImage"),
         "Player": ref(r, "VideoPlayer"), "SeekSlider": ref(sk, "Slider"), "NoVideoInfo": ref(none),
         "SpeedText": ref(sp, "Text")},
    ], children=[obj("Screen", id=screen, rect={"size": [720, 405]}, components=[
        {"type": "Image", "Color": "#000000FF"}, {"type": "RectMask2D"},
        element(PreferredHeight=405, MinHeight=405)], children=[
        obj("Picture", id=img, rect=STRETCH, components=[{"type": "RawImage", "RaycastTarget": False}]),
        obj("NoVideo", id=none, active=False, rect=STRETCH, components=[
            {"type": "Text", "FontSize": 20, "Alignment": "MiddleCenter", "Color": "#FFFFFFFF"},
            {"type": "LocalizedText", "Term": "Video/NoVideo"}]),
        obj("Loading", id=loading, rect=STRETCH, components=[
            {"type": "Text", "FontSize": 20, "Alignment": "MiddleCenter", "Color": "#FFFFFFFF"},
            {"type": "LocalizedText", "Term": "Video/Loading"}]),
        obj("ControlBar", id=bar, rect={"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 52]},
            components=[{"type": "Image", "Color": "#000000AA"}, hgroup(spacing=12, padding=[10, 10, 6, 6])],
            children=[
                play_pause(pp, ref(r, "VideoContentView"), ref(bar)),
                slider(sk, fill, handle, [call(sk, "RelaySeek", component="VideoSeeker")],
                       extra=[{"type": "VideoSeeker", "VideoView": ref(r, "VideoContentView")}]),
                obj("Speed", id=sp, rect={"size": [60, 40]}, components=[
                    {"type": "Text", "FontSize": 18, "Alignment": "MiddleCenter", "FontStyle": "Bold",
                     "Color": "#FFFFFFFF", "Text": "1\u00d7"},
                    {"type": "Button", "TargetGraphic": ref(sp, "Text"),
                     "OnClick": [call(r, "OnSpeed", component="VideoContentView")]},
                    element(PreferredWidth=60, MinWidth=60)]),
                obj("Enlarge", id=big, rect={"size": [40, 40]}, components=[
                    {"type": "Text", "FontSize": 24, "Alignment": "MiddleCenter", "Color": "#FFFFFFFF",
                     "Text": "\u2197"},
                    {"type": "Button", "TargetGraphic": ref(big, "Text"),
                     "OnClick": [call(big, "OnClick", component="VideoPreviewButton")]},
                    {"type": "VideoPreviewButton", "Content": ref(r, "VideoContentView")},
                    element(PreferredWidth=40, MinWidth=40)]),
            ]),
    ])])


def worked_example_view():
    r, t = nid(), nid()
    return obj("WorkedExampleView", id=r, active=False, rect=TOP_STRETCH, components=[
        {"type": "Image"}, paint(r, "Secondary"), vgroup(padding=[20, 20, 12, 12]),
        {"type": "CustomContentView"},
    ], children=[obj("Text", id=t, rect=STRETCH, components=[
        label(t, 20), {"type": "LocalizedText", "Term": "Lesson/WorkedExample"}, paint(t, "Text")])])


def write_templates():
    for name, make, comment in [
        ("TextContentView", text_view, "Body text of a page."),
        ("TitleContentView", title_view, "A title: larger, bold, in the accent colour, with a button that opens its explanation."),
        ("EquationContentView", equation_view, "A formula, centred."),
        ("DownloadFileContentView", download_view, "A link to a downloadable file."),
        ("ArtContentView", art_view, "A picture with its caption; a click opens the preview."),
        ("MultiArtContentView", multi_art_view, "A series of up to four pictures, each with a caption, and a common caption."),
        ("QuizContentView", quiz_view, "A quiz: questions with check boxes, the check button and the verdict."),
        ("VideoContentView", video_view, "A video with its control bar (play and pause, seek, speed, enlarge)."),
        ("WorkedExampleView", worked_example_view, "A ready-made view used by a custom content item."),
    ]:
        _next_id[0] = 1
        template("Content/" + name, make(), comment)


def reading_scene():
    """The reading screen: title bar, the page in a scroll view, previous and next buttons, and the
    picture and video previews over it."""
    _next_id[0] = 1000
    canvas, bg, screen, ctl, title, tt, back = (nid() for _ in range(7))
    scroll, viewport, content, prev, nxt = (nid() for _ in range(5))
    img_popup, img_menu, img_preview, zoom, vid_popup, vid_raw, vid_pp, vid_seek, vid_fill, vid_handle = (
        nid() for _ in range(10))
    tooltip_root, es, keys, esc = nid(), nid(), nid(), nid()
    menu_ctl = nid()

    top_bar = obj("TitleBar", rect={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 60]},
                  components=[{"type": "Image"}, paint(title, "Secondary")], id=title, children=[
        button_with_text("Back", "Menu/Back", [call(keys, "Back", component="ReadingKeys")], width=120, height=44,
                         flag="Additional", text_flag="Primary", id=back) | {"rect": {
                             "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "pos": [12, 0],
                             "size": [120, 44]}},
        obj("Title", id=tt, rect={"stretch": True, "size": [-300, 0]}, components=[
            label(tt, 24, "MiddleCenter", "Bold"), {"type": "LocalizedText"}, paint(tt, "Text")]),
    ])
    scroll_view = obj("Scroll", id=scroll, rect={"stretch": True, "pos": [0, -2], "size": [0, -136]}, components=[
        {"type": "ScrollRect", "Content": ref(content), "Viewport": ref(viewport), "Horizontal": False,
         "MovementType": "Clamped", "Inertia": True, "ScrollSensitivity": 40}], children=[
        obj("Viewport", id=viewport, rect=STRETCH, components=[{"type": "Image", "Color": "#00000000"},
                                                                 {"type": "RectMask2D"}], children=[
            obj("Content", id=content, rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                             "size": [900, 0]}, components=[
                vgroup(spacing=18, padding=[24, 24, 24, 48]),
                {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"},
                {"type": "ReadingColumn", "MaxWidth": 900, "Margin": 24},
                {"type": "ContentWindowView", "scroll": ref(scroll, "ScrollRect")}])])])

    def nav(name, i, term, method, anchor):
        b = button_with_text(name, term, [call(ctl, method, component="PlaymodeController")], width=180, id=i)
        b["rect"] = {"anchorMin": [anchor, 0], "anchorMax": [anchor, 0], "pivot": [anchor, 0],
                     "pos": [24 if anchor == 0 else -24, 12], "size": [180, 48]}
        return b

    bottom_bar = obj("NavBar", rect={"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 72]},
                     children=[nav("Previous", prev, "Reading/Previous", "OnBack", 0),
                               nav("Next", nxt, "Reading/Next", "OnForward", 1)])

    reading = obj("Reading", id=screen, active=False, rect=STRETCH, components=[
        {"type": "Menu"},
        {"type": "EditModeSwitch", "TurnTo": False},
        {"type": "ReadingKeys", "id": keys, "Controller": ref(ctl, "PlaymodeController"), "Screen": ref(screen, "Menu"),
         "QuitWhenNothingBehind": True},
        {"type": "PlaymodeController", "id": ctl, "ContentWindow": ref(content, "ContentWindowView"),
         "TurnEditModeTo": False,
         "PrevPageButton": {"Button": ref(prev, "Button"), "ColorPresetSet": ref(prev, "ColorPresetSet")},
         "NextPageButton": {"Button": ref(nxt, "Button"), "ColorPresetSet": ref(nxt, "ColorPresetSet")}},
        {"type": "TitleBarText", "Title": ref(tt, "LocalizedText")},
    ], children=[top_bar, scroll_view, bottom_bar])

    image_popup = obj("ImagePreview", id=img_popup, active=False, rect=STRETCH, components=[
        {"type": "Image", "Color": "#000000E0"},
        {"type": "Menu", "id": img_menu},
        {"type": "ImagePreviewPopup", "Preview": ref(img_preview, "Image"), "ThisMenu": ref(img_menu),
         "Zoom": ref(zoom, "PreviewZoom")}], children=[
        obj("Viewport", id=zoom, rect={"stretch": True, "size": [-80, -140]}, components=[
            {"type": "Image", "Color": "#00000000"}, {"type": "RectMask2D"},
            {"type": "PreviewZoom", "Target": ref(img_preview)}], children=[
            obj("Picture", id=img_preview, rect=STRETCH, components=[
                {"type": "Image", "PreserveAspect": True, "RaycastTarget": False}])]),
        button_with_text("Close", "Menu/Close", [call(img_menu, "Back")], width=140) | {"rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                                            "pos": [-20, -16], "size": [140, 44]}},
    ])
    vid_menu = nid()
    video_popup = obj("VideoPreview", id=vid_popup, active=False, rect=STRETCH, components=[
        {"type": "Image", "Color": "#000000F0"},
        {"type": "Menu", "id": vid_menu},
        {"type": "VideoPreviewPopup", "RawImage": ref(vid_raw, "RawImage"), "PlayPause1": ref(vid_pp, "VideoPlayPause"),
         "PlayPause2": ref(vid_raw, "VideoPlayPause"), "Seeker": ref(vid_seek, "VideoSeeker"), "ThisMenu": ref(vid_menu)}],
        children=[
        obj("Picture", id=vid_raw, rect={"stretch": True, "pos": [0, 30], "size": [-80, -200]}, components=[
            {"type": "RawImage"},
            {"type": "Button", "TargetGraphic": ref(vid_raw, "RawImage"), "Transition": "None",
             "OnClick": [call(vid_raw, "RelayPlayPause", component="VideoPlayPause")]},
            {"type": "VideoPlayPause"}]),
        obj("Controls", rect={"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "pos": [0, 20],
                              "size": [-80, 56]},
            components=[hgroup(spacing=16, padding=[8, 8, 8, 8])], children=[
            play_pause(vid_pp, None, None),
            slider(vid_seek, vid_fill, vid_handle, [call(vid_seek, "RelaySeek", component="VideoSeeker")],
                   extra=[{"type": "VideoSeeker", "AdditionalSlider": ref(vid_seek, "Slider")}]),
        ]),
        button_with_text("Close", "Menu/Close", [call(vid_menu, "Back")], width=140) | {"rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                                            "pos": [-20, -16], "size": [140, 44]}},
    ])
    scene = {"objects": [
        obj("Canvas", id=canvas, rect=STRETCH, components=[
            {"type": "Canvas"},
            {"type": "CanvasScaler", "UiScaleMode": "ScaleWithScreenSize", "ReferenceResolution": [1280, 720],
             "MatchWidthOrHeight": 0.5},
            {"type": "MenuController", "id": menu_ctl},
            {"type": "MenuControllerSingleton", "Controller": ref(menu_ctl, "MenuController")},
        ], children=[
            obj("Background", id=bg, rect=STRETCH, components=[
                {"type": "Image"}, {"type": "ColorPresetSet", "ColorPreset": "CameraBackground", "ColorFlag": "Primary",
                                    "_camera": ref(bg, "Graphic")}]),
            reading, image_popup, video_popup,
            obj("TooltipRoot", id=tooltip_root, rect=STRETCH, components=[{"type": "TooltipRoot"}]),
        ]),
        obj("EventSystem", id=es, components=[{"type": "EventSystem", "TabNavigation": True}]),
    ]}
    path = os.path.join(ROOT, "Scenes", "Reading.scene")
    with open(path, "w") as f:
        f.write("// The reading screen that `orvana --read MODULE/N` opens.\n"
                "// Written by scripts/make-lesson-views.py; edit the script, not this file.\n")
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def png(path, w, h, pixel):
    import struct
    import zlib
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def write_sprites():
    """The play and pause faces (white, drawn on the dark control bar) and the placeholder of a
    picture that could not be loaded (grey, tinted by nothing)."""
    folder = os.path.join(ROOT, "Resources", "Sprites")
    n = 48

    def play(x, y):
        # A triangle pointing right, with a soft edge.
        cx, cy = x + 0.5, y + 0.5
        left, right = 12, 40
        half = (cx - left) * 16 / (right - left)
        inside = left <= cx <= right and abs(cy - 24) <= 16 - half
        return (255, 255, 255, 255 if inside else 0)

    def pause(x, y):
        inside = 8 <= y < 40 and (11 <= x < 20 or 28 <= x < 37)
        return (255, 255, 255, 255 if inside else 0)

    def placeholder(x, y):
        # A frame with a mountain and a sun: "a picture goes here".
        w, h = 64, 48
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
            return (150, 150, 150, 255)
        if (x - 46) ** 2 + (y - 14) ** 2 <= 25:
            return (170, 170, 170, 255)
        if y > 36 - min(abs(x - 24), 20) * 0 and y >= 40 - (20 - abs(x - 24)) and abs(x - 24) < 20:
            return (170, 170, 170, 255)
        return (225, 225, 225, 255)

    png(os.path.join(folder, "Play.png"), n, n, play)
    png(os.path.join(folder, "Pause.png"), n, n, pause)
    png(os.path.join(folder, "PicturePlaceholder.png"), 64, 48, placeholder)


if __name__ == "__main__":
    write_templates()
    reading_scene()
    write_sprites()

#!/usr/bin/env python3
"""Checks the built guide: one well-formed HTML page in Czech whose every link and picture
resolves within it.

    check-page.py PAGE.html

Every element closes in order, the page's language is "cs", every id is given once, every link
"#name" names an id of the page, every other link is an address of the web or mail (nothing of
the build machine), and every picture is embedded as a PNG. Prints each fault; ends with 1 then.
"""
import base64
import html.parser
import sys

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.faults, self.open, self.ids, self.links, self.lang = [], [], set(), [], None

    def fault(self, text):
        self.faults.append(f"line {self.getpos()[0]}: {text}")

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.lang = attrs.get("lang")
        if "id" in attrs:
            if attrs["id"] in self.ids:
                self.fault(f'the id "{attrs["id"]}" is given twice')
            self.ids.add(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append((self.getpos()[0], attrs["href"]))
        if tag == "img":
            self.check_picture(attrs.get("src", ""))
        if tag not in VOID:
            self.open.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.open.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.open or self.open[-1] != tag:
            self.fault(f"</{tag}> closes <{self.open[-1] if self.open else 'nothing'}>")
            if tag in self.open:
                del self.open[len(self.open) - 1 - self.open[::-1].index(tag):]
            return
        self.open.pop()

    def check_picture(self, src):
        prefix = "data:image/png;base64,"
        if not src.startswith(prefix):
            self.fault(f"the picture {src[:80]!r} is not embedded as a PNG")
            return
        data = base64.b64decode(src[len(prefix):])
        if not data.startswith(b"\x89PNG\r\n\x1a\n") or len(data) < 100:
            self.fault("an embedded picture is no PNG")


def main():
    page = Page()
    with open(sys.argv[1], encoding="utf-8") as f:
        page.feed(f.read())
    page.close()
    if page.lang != "cs":
        page.faults.append(f'the page\'s language is {page.lang!r}, not "cs"')
    if page.open:
        page.faults.append(f"elements left open: {page.open}")
    for line, href in page.links:
        if href.startswith("#"):
            if href[1:] not in page.ids:
                page.faults.append(f"line {line}: the link {href} names no id of the page")
        elif not href.startswith(("https://", "http://", "mailto:")):
            page.faults.append(f"line {line}: the link {href!r} leads out of the page")
    for fault in page.faults:
        print(f"{sys.argv[1]}: {fault}", file=sys.stderr)
    return 1 if page.faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""ReportLab drawing the bleeding-trough report's rows, as a reference for our engine's speed.

Reads the report query's rows (CSV from `calha sql`, columns as the report query returns them)
and draws them as our layout does: landscape A4, Liberation Sans embedded, per page a header
with the title and the filter lines and a footer with user and page number; per lot from a new
page a lot header with the heading cells, one line per animal with its seven cells and eight
column rules, the lot's totals. Only the drawing is timed (canvas to saved file); reading the CSV
and importing ReportLab are not. Prints: rows, pages, seconds.

usage: reportlab_rows.py ROWS.csv OUT.pdf
"""
import csv
import sys
import time

from reportlab.lib.pagesizes import landscape
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONTS = "/usr/share/fonts/truetype/liberation2/"
PAGE = landscape((210.079 * mm, 296.863 * mm))
LEFT, TOP, BOTTOM = 6.35 * mm, 6.35 * mm, 19.05 * mm
ROW = 3.969 * mm
COLUMNS = [  # field, left, width, alignment
    ("SEQUENCIA_COLUNA", 1.323, 8.996, "right"),
    ("BRINCO", 13.758, 26.723, "centre"),
    ("DIA", 43.656, 32.015, "centre"),
    ("SITUACAO_IDADE", 77.523, 32.279, "centre"),
    ("SITUACAO_SEXO", 111.654, 26.194, "centre"),
    ("SITUACAO_RACA", 139.965, 25.135, "centre"),
    ("ANOMALIAS", 168.805, 113.506, "left"),
]
RULES = [0, 11.642, 42.598, 77.258, 110.067, 138.642, 165.894, 283.898]
HEADINGS = [(0, 11.906, "Seq."), (11.642, 31.221, "Número do Brinco"), (42.598, 34.925, "SISBOV"),
            (77.258, 33.073, "Idade"), (110.066, 28.840, "Sexo"), (138.642, 27.517, "Raça"),
            (165.894, 118.269, "Motivo")]


def draw(rows, out):
    for name, file in (("Sans", "LiberationSans-Regular.ttf"), ("Bold", "LiberationSans-Bold.ttf"),
                       ("Italic", "LiberationSans-Italic.ttf")):
        pdfmetrics.registerFont(TTFont(name, FONTS + file))
    height = PAGE[1]
    pdf = canvas.Canvas(out, pagesize=PAGE)
    pdf.setLineWidth(0.75)
    page = 0
    y = 0

    def text(x, top, value, font, size, align="left", width=0):
        pdf.setFont(font, size)
        base = height - top - size * 0.905
        if align == "right":
            pdf.drawRightString(x + width, base, value)
        elif align == "centre":
            pdf.drawCentredString(x + width / 2, base, value)
        else:
            pdf.drawString(x, base, value)

    def new_page(row):
        nonlocal page, y
        if page:
            pdf.showPage()
            pdf.setLineWidth(0.75)
        page += 1
        text(LEFT + 209.286 * mm, TOP + 11.906 * mm, "Relatório de Calha de Sangria", "Bold", 14,
             "right", 73.554 * mm)
        pdf.rect(LEFT, height - TOP - 35.982 * mm, 284.163 * mm, 17.463 * mm)
        for top, label, value in ((19.579, "Linha Produção:", row["DESCRICAO_LINHA_PRODUCAO"]),
                                  (23.813, "Data do Abate:", row["P_DATA_ABATE"][:10]),
                                  (27.781, "Lote:", row["FILTROLOTE"]),
                                  (31.750, "Procedência:", "< Todas >")):
            text(LEFT, TOP + top * mm, label, "Bold", 8, "right", 34.396 * mm)
            text(LEFT + 35.190 * mm, TOP + top * mm, value, "Sans", 8)
        text(LEFT + 250 * mm, TOP + 30.956 * mm, row["SIF"], "Italic", 8, "right", 20 * mm)
        pdf.line(LEFT, BOTTOM + 6.879 * mm, LEFT + 284.163 * mm, BOTTOM + 6.879 * mm)
        footer_top = height - BOTTOM - 6.879 * mm
        text(LEFT + 95.25 * mm, footer_top + 0.529 * mm, "Usuário: " + row["USUARIO"], "Sans", 10)
        text(LEFT + 260.88 * mm, footer_top + 0.265 * mm, "Página: %d" % page, "Sans", 10)
        y = TOP + 35.983 * mm

    def fits(h):
        return y + h <= height - BOTTOM - 6.879 * mm

    def lot_footer(row):
        nonlocal y
        if not fits(6.35 * mm):
            new_page(row)
        pdf.rect(LEFT, height - y - 6.35 * mm, 284.163 * mm, 6.35 * mm)
        text(LEFT + 2.117 * mm, y + 1.058 * mm, "Total Conforme: " + row["TOTAL_CONFORME"], "Bold", 8)
        text(LEFT + 74.083 * mm, y + 1.058 * mm,
             "Total Não Conforme: " + row["TOTAL_NAO_CONFORME"], "Bold", 8)
        y += 6.35 * mm

    lot = None
    previous = None
    for row in rows:
        if row["ID_LOTE_ABATE"] != lot:
            if lot is not None:
                lot_footer(previous)
            lot = row["ID_LOTE_ABATE"]
            new_page(row)
            pdf.setFillGray(239 / 255)
            pdf.rect(LEFT, height - y - 15.346 * mm, 284.163 * mm, 15.346 * mm, fill=1)
            pdf.setFillGray(0)
            text(LEFT + 35.19 * mm, y + 1.323 * mm, "Lote: " + row["SEQUENCIA"], "Italic", 8)
            text(LEFT + 35.19 * mm, y + 5.821 * mm, row["PECUARISTA"], "Italic", 8)
            text(LEFT + 35.19 * mm, y + 10.054 * mm, row["PROPRIEDADE_RURAL"], "Italic", 8)
            for left, width, heading in HEADINGS:
                pdf.rect(LEFT + left * mm, height - y - 20.373 * mm, width * mm, 5.292 * mm)
                text(LEFT + left * mm + 0.794 * mm, y + 15.875 * mm, heading, "Bold", 9)
            y += 20.373 * mm
        if not fits(ROW):
            new_page(row)
        for field, left, width, align in COLUMNS:
            text(LEFT + left * mm, y, row[field], "Sans", 7, align, width * mm)
        for x in RULES:
            pdf.line(LEFT + x * mm, height - y, LEFT + x * mm, height - y - ROW)
        y += ROW
        previous = row

    if previous is not None:
        lot_footer(previous)
    pdf.showPage()
    pdf.save()
    return page


def main():
    with open(sys.argv[1], newline="", encoding="utf-8") as source:
        rows = list(csv.DictReader(source))
    start = time.perf_counter()
    pages = draw(rows, sys.argv[2])
    print("%d rows, %d pages, %.3f s" % (len(rows), pages, time.perf_counter() - start))


if __name__ == "__main__":
    main()

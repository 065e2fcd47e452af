# Makes goods.xls, the .xls fixture of the workbook reader tests
# (needs python3-xlwt; the file is kept in the tree so tests do not).
import xlwt

wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('商品')
rows = [["商品编号", "商品名称", "单价", "数量"],
        ["SP000001", "青岛啤酒", 3.5, 24],
        ["SP000002", "可口可乐", 1234.5, -4],
        ["", "空编号", None, 0]]
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v is not None:
            ws.write(r, c, v)
ws2 = wb.add_sheet('Sheet2')
ws2.write(0, 0, 'x')
ws2.write(2, 1, 7)
wb.save('goods.xls')

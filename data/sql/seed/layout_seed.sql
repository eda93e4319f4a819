-- Seed rows of the layout database: the grid columns of the nine document
-- windows, one row per column from lid 0.  Hidden columns have width 0 and
-- xs FALSE; only shown columns get their width written back.

-- Purchase receipt: 0 行次, 1 物料代码, 2 物料名称, 3 规格, 4 单位, 5 数量, 6 单价, 7 金额, 8 备注, 9 (unused), 10 (unused), 11 物料内码
INSERT INTO cgdjsz (djlx, lid, colwith, xs) VALUES
    (1, 0, 45, TRUE),
    (1, 1, 100, TRUE),
    (1, 2, 160, TRUE),
    (1, 3, 110, TRUE),
    (1, 4, 50, TRUE),
    (1, 5, 80, TRUE),
    (1, 6, 80, TRUE),
    (1, 7, 90, TRUE),
    (1, 8, 160, TRUE),
    (1, 9, 0, FALSE),
    (1, 10, 0, FALSE),
    (1, 11, 0, FALSE);

-- Sales issue (captions also kept in lmc): 0 行次, 1 物料代码, 2 物料名称, 3 规格, 4 单位, 5 数量, 6 销售单价, 7 销售金额, 8 成本单价, 9 成本金额, 10 备注, 11 物料内码, 12 (unused)
INSERT INTO djwith (djlx, lid, lmc, colwith, xs) VALUES
    (30, 0, '行次', 45, TRUE),
    (30, 1, '物料代码', 100, TRUE),
    (30, 2, '物料名称', 160, TRUE),
    (30, 3, '规格', 110, TRUE),
    (30, 4, '单位', 50, TRUE),
    (30, 5, '数量', 80, TRUE),
    (30, 6, '销售单价', 80, TRUE),
    (30, 7, '销售金额', 90, TRUE),
    (30, 8, '成本单价', 80, TRUE),
    (30, 9, '成本金额', 90, TRUE),
    (30, 10, '备注', 160, TRUE),
    (30, 11, '物料内码', 0, FALSE),
    (30, 12, '', 0, FALSE);

-- Product receipt: 0 行次, 1 物料代码, 2 物料名称, 3 规格, 4 单位, 5 数量, 6 单价, 7 金额, 8 备注, 9 (unused), 10 (unused), 11 物料内码
INSERT INTO cpdjsz (lid, colwith, xs) VALUES
    (0, 45, TRUE),
    (1, 100, TRUE),
    (2, 160, TRUE),
    (3, 110, TRUE),
    (4, 50, TRUE),
    (5, 80, TRUE),
    (6, 80, TRUE),
    (7, 90, TRUE),
    (8, 160, TRUE),
    (9, 0, FALSE),
    (10, 0, FALSE),
    (11, 0, FALSE);

-- Other receipt: 0 行次, 1 物料代码, 2 物料名称, 3 规格, 4 单位, 5 数量, 6 单价, 7 金额, 8 备注, 9 (unused), 10 (unused), 11 物料内码
INSERT INTO qtdjsz (lid, colwith, xs) VALUES
    (0, 45, TRUE),
    (1, 100, TRUE),
    (2, 160, TRUE),
    (3, 110, TRUE),
    (4, 50, TRUE),
    (5, 80, TRUE),
    (6, 80, TRUE),
    (7, 90, TRUE),
    (8, 160, TRUE),
    (9, 0, FALSE),
    (10, 0, FALSE),
    (11, 0, FALSE);

-- Stock-take surplus: 0 行次, 1 物料代码, 2 物料名称, 3 规格, 4 单位, 5 帐存数量, 6 实存数量, 7 盘盈数量, 8 单价, 9 金额, 10 备注, 11 物料内码
INSERT INTO bydjsz (lid, colwith, xs) VALUES
    (0, 45, TRUE),
    (1, 100, TRUE),
    (2, 160, TRUE),
    (3, 110, TRUE),
    (4, 50, TRUE),
    (5, 80, TRUE),
    (6, 80, TRUE),
    (7, 80, TRUE),
    (8, 80, TRUE),
    (9, 90, TRUE),
    (10, 160, TRUE),
    (11, 0, FALSE);

-- Production requisition: 0 行次, 1 物料代码, 2 物料名称, 3 规格, 4 单位, 5 数量, 6 单价, 7 金额, 8 备注, 9 (unused), 10 (unused), 11 物料内码
INSERT INTO scdjsz (lid, colwith, xs) VALUES
    (0, 45, TRUE),
    (1, 100, TRUE),
    (2, 160, TRUE),
    (3, 110, TRUE),
    (4, 50, TRUE),
    (5, 80, TRUE),
    (6, 80, TRUE),
    (7, 90, TRUE),
    (8, 160, TRUE),
    (9, 0, FALSE),
    (10, 0, FALSE),
    (11, 0, FALSE);

-- Other issue: 0 行次, 1 物料代码, 2 物料名称, 3 规格, 4 单位, 5 数量, 6 单价, 7 金额, 8 备注, 9 (unused), 10 (unused), 11 物料内码
INSERT INTO qcdjsz (lid, colwith, xs) VALUES
    (0, 45, TRUE),
    (1, 100, TRUE),
    (2, 160, TRUE),
    (3, 110, TRUE),
    (4, 50, TRUE),
    (5, 80, TRUE),
    (6, 80, TRUE),
    (7, 90, TRUE),
    (8, 160, TRUE),
    (9, 0, FALSE),
    (10, 0, FALSE),
    (11, 0, FALSE);

-- Stock-take loss: 0 行次, 1 物料代码, 2 物料名称, 3 规格, 4 单位, 5 帐存数量, 6 实存数量, 7 盘亏数量, 8 单价, 9 金额, 10 备注, 11 物料内码
INSERT INTO bkdjsz (lid, colwith, xs) VALUES
    (0, 45, TRUE),
    (1, 100, TRUE),
    (2, 160, TRUE),
    (3, 110, TRUE),
    (4, 50, TRUE),
    (5, 80, TRUE),
    (6, 80, TRUE),
    (7, 80, TRUE),
    (8, 80, TRUE),
    (9, 90, TRUE),
    (10, 160, TRUE),
    (11, 0, FALSE);

-- Transfer: 0 行次, 1 物料代码, 2 物料名称, 3 规格, 4 单位, 5 数量, 6 单价, 7 金额, 8 备注, 9 (unused), 10 (unused), 11 物料内码
INSERT INTO dbdjsz (lid, colwith, xs) VALUES
    (0, 45, TRUE),
    (1, 100, TRUE),
    (2, 160, TRUE),
    (3, 110, TRUE),
    (4, 50, TRUE),
    (5, 80, TRUE),
    (6, 80, TRUE),
    (7, 90, TRUE),
    (8, 160, TRUE),
    (9, 0, FALSE),
    (10, 0, FALSE),
    (11, 0, FALSE);

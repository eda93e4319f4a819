-- Seed rows of the business database: everything a freshly created company
-- needs before the first login.  Users, grants and the accounting calendar
-- are created by the program itself when it initialises the database.

-- Price sources offered by the document price settings.
-- 0 suggests no price and 99 leaves the price to the material's costing
-- method (moving weighted average); both carry only a caption.  Every other
-- source is read as: select lylbl from lytable where lywhere = material id.
INSERT INTO CK_djsjly (id, fname, lytable, lylbl, lywhere) VALUES
    (0, '无', NULL, NULL, NULL),
    (1, '物料销售价格', 'ta_lb_wl', 'LSPrice', 'FItemID'),
    (2, '最近采购单价', 'ck_lastpurchaseprice', 'FPrice', 'FItemID'),
    (99, '按计价方法', NULL, NULL, NULL);

-- Settings of the nine document kinds (there is no ID 8).
-- ckfx: 1 receipt, -1 issue, 0 transfer.  djsl / djxg / cbdjsl / cbdjxg:
-- 0 = yes, 1 = no.  Receipts suggest the last purchase price, issues and the
-- transfer the material's costing method, the sales issue its selling price
-- (cbslly: cost price by costing method).  Purchase receipts and sales issues
-- must carry a price; every suggested price may be changed by hand.
INSERT INTO CK_djsz (ID, djtype, djname, ckfx, djsl, djxg, slly, cbdjsl, cbdjxg, cbslly) VALUES
    (1, 1, '采购入库', 1, 0, 0, 2, 1, 0, 0),
    (2, 2, '产品入库单', 1, 1, 0, 2, 1, 0, 0),
    (3, 11, '其它入库', 1, 1, 0, 2, 1, 0, 0),
    (4, 30, '销售出库', -1, 0, 0, 1, 1, 0, 99),
    (5, 31, '生产领料', -1, 1, 0, 99, 1, 0, 0),
    (6, 41, '其它出库', -1, 1, 0, 99, 1, 0, 0),
    (7, 21, '调拨单据', 0, 1, 0, 99, 1, 0, 0),
    (9, 9, '盘盈入库', 1, 1, 0, 2, 1, 0, 0),
    (10, 39, '盘亏出库', -1, 1, 0, 99, 1, 0, 0);

-- Print template of each document kind (fid = kind code): the starting
-- templates in templates/ beside the program (a relative path is taken from
-- the program's folder); the print settings may choose others.
INSERT INTO CK_print (fid, mbwz) VALUES
    (1, 'templates/cglk.fr3'),
    (2, 'templates/cplk.fr3'),
    (11, 'templates/qtlk.fr3'),
    (9, 'templates/bylk.fr3'),
    (30, 'templates/xsck.fr3'),
    (31, 'templates/scck.fr3'),
    (41, 'templates/qtck.fr3'),
    (39, 'templates/bkck.fr3'),
    (21, 'templates/dbk.fr3');

-- Yes/no values of the yes/no catalogue columns, yes first.
INSERT INTO ta_llsx (Fname) VALUES
    ('是'),
    ('否');

-- Material types; the first row is pre-filled when a material is added.
INSERT INTO ta_xmlx (Fname) VALUES
    ('原材料'),
    ('半成品'),
    ('产成品'),
    ('商品'),
    ('包装物'),
    ('低值易耗品');

-- Costing methods.  Prices are computed for the moving weighted average
-- only; the other methods are recorded for information.
INSERT INTO ta_cbsf (Fname) VALUES
    ('移动加权平均法'),
    ('先进先出法'),
    ('全月一次加权平均法');

-- Sexes of staff members.
INSERT INTO ta_xb (Fname) VALUES
    ('男'),
    ('女');

-- Starting set of units of measure, shown in xs order.
INSERT INTO tjldw (bh, FNumber, FName, xs) VALUES
    (1, '01', '个', 1),
    (2, '02', '件', 2),
    (3, '03', '台', 3),
    (4, '04', '套', 4),
    (5, '05', '箱', 5),
    (6, '06', '包', 6),
    (7, '07', '千克', 7),
    (8, '08', '克', 8),
    (9, '09', '吨', 9),
    (10, '10', '米', 10),
    (11, '11', '厘米', 11),
    (12, '12', '升', 12),
    (13, '13', '张', 13),
    (14, '14', '卷', 14),
    (15, '15', '瓶', 15),
    (16, '16', '盒', 16);

-- Look-up lists of the column catalogue.  bh below 90: the detail records of
-- master class bh; 90 and above: column Fname of the table named by bm.
-- bname + "不能为空" is said when such a column is left empty.
INSERT INTO ta_lb (bh, bm, bname) VALUES
    (2, 'gsbm', '所属部门'),
    (90, 'ta_llsx', '仓位管理'),
    (91, 'ta_xmlx', '物料类型'),
    (92, 'tjldw', '计量单位'),
    (93, 'ta_cbsf', '计价方法'),
    (94, 'ta_xb', '性别');

-- Column catalogue of the six detail tables.  Positions 1 to 3 are read from
-- ta_Item; 4 and up are columns of the detail table.  bllx is the value type
-- (varchar, bit, decimal, money), sjly an empty text for free entry or the
-- bm of a ta_lb list, width the grid column width in pixels.
-- 商品物料 (ta_lb_wl)
INSERT INTO ta_lbl (bmc, lnames, lname, blmc, bllx, sjly, width) VALUES
    ('ta_lb_wl', 1, 'FNumber', '代码', 'varchar', '', 100),
    ('ta_lb_wl', 2, 'FName', '名称', 'varchar', '', 150),
    ('ta_lb_wl', 3, 'FFullName', '全名', 'varchar', '', 200),
    ('ta_lb_wl', 4, 'fgg', '规格型号', 'varchar', '', 120),
    ('ta_lb_wl', 5, 'fdw', '计量单位', 'varchar', 'tjldw', 80),
    ('ta_lb_wl', 6, 'fxmlx', '物料类型', 'varchar', 'ta_xmlx', 90),
    ('ta_lb_wl', 7, 'fcbsf', '计价方法', 'varchar', 'ta_cbsf', 130),
    ('ta_lb_wl', 8, 'LSPrice', '销售价格', 'money', '', 90),
    ('ta_lb_wl', 9, 'fmax', '最大库存量', 'decimal', '', 90),
    ('ta_lb_wl', 10, 'fmin', '最小库存量', 'decimal', '', 90),
    ('ta_lb_wl', 11, 'ftxm', '条形码', 'varchar', '', 120),
    ('ta_lb_wl', 12, 'fcd', '产地', 'varchar', '', 100),
    ('ta_lb_wl', 13, 'fbz', '备注', 'varchar', '', 160);
-- 公司部门 (ta_lb_bm)
INSERT INTO ta_lbl (bmc, lnames, lname, blmc, bllx, sjly, width) VALUES
    ('ta_lb_bm', 1, 'FNumber', '代码', 'varchar', '', 100),
    ('ta_lb_bm', 2, 'FName', '名称', 'varchar', '', 150),
    ('ta_lb_bm', 3, 'FFullName', '全名', 'varchar', '', 200),
    ('ta_lb_bm', 4, 'ffzr', '负责人', 'varchar', '', 80),
    ('ta_lb_bm', 5, 'fdh', '联系电话', 'varchar', '', 110),
    ('ta_lb_bm', 6, 'fbz', '备注', 'varchar', '', 160);
-- 公司职员 (ta_lb_zy)
INSERT INTO ta_lbl (bmc, lnames, lname, blmc, bllx, sjly, width) VALUES
    ('ta_lb_zy', 1, 'FNumber', '代码', 'varchar', '', 100),
    ('ta_lb_zy', 2, 'FName', '名称', 'varchar', '', 150),
    ('ta_lb_zy', 3, 'FFullName', '全名', 'varchar', '', 200),
    ('ta_lb_zy', 4, 'fxb', '性别', 'varchar', 'ta_xb', 60),
    ('ta_lb_zy', 5, 'fbm', '所属部门', 'varchar', 'gsbm', 120),
    ('ta_lb_zy', 6, 'fzw', '职务', 'varchar', '', 90),
    ('ta_lb_zy', 7, 'fdh', '联系电话', 'varchar', '', 110),
    ('ta_lb_zy', 8, 'fbz', '备注', 'varchar', '', 160);
-- 公司仓库 (ta_lb_ck)
INSERT INTO ta_lbl (bmc, lnames, lname, blmc, bllx, sjly, width) VALUES
    ('ta_lb_ck', 1, 'FNumber', '代码', 'varchar', '', 100),
    ('ta_lb_ck', 2, 'FName', '名称', 'varchar', '', 150),
    ('ta_lb_ck', 3, 'FFullName', '全名', 'varchar', '', 200),
    ('ta_lb_ck', 4, 'Fcwgl', '仓位管理', 'bit', 'ta_llsx', 80),
    ('ta_lb_ck', 5, 'fckgly', '仓库管理员', 'varchar', '', 90),
    ('ta_lb_ck', 6, 'fdh', '联系电话', 'varchar', '', 110),
    ('ta_lb_ck', 7, 'fdz', '地址', 'varchar', '', 220),
    ('ta_lb_ck', 8, 'fbz', '备注', 'varchar', '', 160);
-- 供应商 (ta_lb_gys)
INSERT INTO ta_lbl (bmc, lnames, lname, blmc, bllx, sjly, width) VALUES
    ('ta_lb_gys', 1, 'FNumber', '代码', 'varchar', '', 100),
    ('ta_lb_gys', 2, 'FName', '名称', 'varchar', '', 150),
    ('ta_lb_gys', 3, 'FFullName', '全名', 'varchar', '', 200),
    ('ta_lb_gys', 4, 'flxr', '联系人', 'varchar', '', 80),
    ('ta_lb_gys', 5, 'fdh', '联系电话', 'varchar', '', 110),
    ('ta_lb_gys', 6, 'fcz', '传真', 'varchar', '', 110),
    ('ta_lb_gys', 7, 'fdz', '地址', 'varchar', '', 220),
    ('ta_lb_gys', 8, 'fyb', '邮编', 'varchar', '', 70),
    ('ta_lb_gys', 9, 'fkhyh', '开户银行', 'varchar', '', 150),
    ('ta_lb_gys', 10, 'fyhzh', '银行账号', 'varchar', '', 160),
    ('ta_lb_gys', 11, 'fsh', '税号', 'varchar', '', 160),
    ('ta_lb_gys', 12, 'fbz', '备注', 'varchar', '', 160);
-- 公司客户 (ta_lb_kh)
INSERT INTO ta_lbl (bmc, lnames, lname, blmc, bllx, sjly, width) VALUES
    ('ta_lb_kh', 1, 'FNumber', '代码', 'varchar', '', 100),
    ('ta_lb_kh', 2, 'FName', '名称', 'varchar', '', 150),
    ('ta_lb_kh', 3, 'FFullName', '全名', 'varchar', '', 200),
    ('ta_lb_kh', 4, 'flxr', '联系人', 'varchar', '', 80),
    ('ta_lb_kh', 5, 'fdh', '联系电话', 'varchar', '', 110),
    ('ta_lb_kh', 6, 'fcz', '传真', 'varchar', '', 110),
    ('ta_lb_kh', 7, 'fdz', '地址', 'varchar', '', 220),
    ('ta_lb_kh', 8, 'fyb', '邮编', 'varchar', '', 70),
    ('ta_lb_kh', 9, 'fkhyh', '开户银行', 'varchar', '', 150),
    ('ta_lb_kh', 10, 'fyhzh', '银行账号', 'varchar', '', 160),
    ('ta_lb_kh', 11, 'fsh', '税号', 'varchar', '', 160),
    ('ta_lb_kh', 12, 'fbz', '备注', 'varchar', '', 160);

-- Field captions of the document query conditions and the journal list
-- column each stands for.
INSERT INTO CK_Vlbl (lbname, lbl) VALUES
    ('日期', 'fdate'),
    ('单据编号', 'fbillno'),
    ('供应商代码', 'gysfnumber'),
    ('供应商名称', 'gysfname'),
    ('仓库代码', 'ckfnumber'),
    ('仓库名称', 'ckfname'),
    ('物料代码', 'fnumber'),
    ('物料名称', 'fname'),
    ('单位', 'fdw'),
    ('数量', 'fqty'),
    ('单价', 'fprice'),
    ('金额', 'famount'),
    ('摘要', 'fnote'),
    ('备注', 'ffnote'),
    ('部门代码', 'bmfnumber'),
    ('部门名称', 'bmfname'),
    ('职员代码', 'zyfnumber'),
    ('职员名称', 'zyfname'),
    ('制单人', 'zdr'),
    ('审核人', 'shr'),
    ('分录数量', 'FEntryCount'),
    ('客户代码', 'gysfnumber'),
    ('客户名称', 'gysfname'),
    ('业务类型', 'xslxfname'),
    ('方式或用途', 'xsfsfname'),
    ('销售单价', 'xsprice'),
    ('销售金额', 'xsamount'),
    ('调拨类型', 'xslxfname'),
    ('调出仓库代码', 'yfnumber'),
    ('调出仓库名称', 'yfname'),
    ('调入仓库代码', 'ckfnumber'),
    ('调入仓库名称', 'ckfname');

-- Comparison words of the document query conditions and their operators.
-- 包含 / 不包含 get the value wrapped in % signs; 为空 / 不为空 take no value.
INSERT INTO CK_vlbfs (bjfs, dafs) VALUES
    ('=', '='),
    ('<>', '<>'),
    ('>', '>'),
    ('>=', '>='),
    ('<', '<'),
    ('<=', '<='),
    ('包含', 'like'),
    ('不包含', 'not like'),
    ('为空', 'is null'),
    ('不为空', 'is not null');

-- Grouping methods of the summary and statistics reports, per document kind
-- (dj).  Each kind has a block of ids starting with its material-class
-- grouping, then the partner (purchase receipts and sales issues only),
-- warehouse, department and staff member.  The statistics reports of the
-- navigation board use ids 1, 2, 33, 19 and 24.
INSERT INTO CK_hzfs (ID, dj, Name, fid, fname, fnumber) VALUES
    (1, 1, '物料类别', 'FParentID', 'wlfname', 'wlfnumber'),
    (2, 1, '供应商', 'FSupplyID', 'gkfname', 'gkfnumber'),
    (3, 1, '仓库', 'ckid', 'ckfname', 'ckfnumber'),
    (4, 1, '部门', 'FDeptID', 'bmfname', 'bmfnumber'),
    (5, 1, '业务员', 'FEmpID', 'zyfname', 'zyfnumber'),
    (6, 11, '物料类别', 'FParentID', 'wlfname', 'wlfnumber'),
    (7, 11, '仓库', 'ckid', 'ckfname', 'ckfnumber'),
    (8, 11, '部门', 'FDeptID', 'bmfname', 'bmfnumber'),
    (9, 11, '业务员', 'FEmpID', 'zyfname', 'zyfnumber'),
    (19, 30, '货物类别', 'FParentID', 'wlfname', 'wlfnumber'),
    (20, 30, '客户', 'FSupplyID', 'gkfname', 'gkfnumber'),
    (21, 30, '仓库', 'ckid', 'ckfname', 'ckfnumber'),
    (22, 30, '部门', 'FDeptID', 'bmfname', 'bmfnumber'),
    (23, 30, '业务员', 'FEmpID', 'zyfname', 'zyfnumber'),
    (24, 31, '物料类别', 'FParentID', 'wlfname', 'wlfnumber'),
    (25, 31, '仓库', 'ckid', 'ckfname', 'ckfnumber'),
    (26, 31, '部门', 'FDeptID', 'bmfname', 'bmfnumber'),
    (27, 31, '业务员', 'FEmpID', 'zyfname', 'zyfnumber'),
    (28, 41, '物料类别', 'FParentID', 'wlfname', 'wlfnumber'),
    (29, 41, '仓库', 'ckid', 'ckfname', 'ckfnumber'),
    (30, 41, '部门', 'FDeptID', 'bmfname', 'bmfnumber'),
    (31, 41, '业务员', 'FEmpID', 'zyfname', 'zyfnumber'),
    (33, 2, '产品类别', 'FParentID', 'wlfname', 'wlfnumber'),
    (34, 2, '仓库', 'ckid', 'ckfname', 'ckfnumber'),
    (35, 2, '部门', 'FDeptID', 'bmfname', 'bmfnumber'),
    (36, 2, '业务员', 'FEmpID', 'zyfname', 'zyfnumber');

-- Permission catalogue, read as a tree ordered by PID, ID: every PID names a
-- row with a smaller ID.  The numbers the windows ask for are all leaves;
-- the other rows only group them.
-- Master data: 1, window digit, action digit.
INSERT INTO qxlb (ID, PID, fname) VALUES
    (1, 0, '基础资料'),
    (10, 1, '商品物料'),
    (11, 1, '公司部门'),
    (12, 1, '供应商'),
    (13, 1, '公司客户'),
    (14, 1, '公司仓库'),
    (15, 1, '公司职员'),
    (16, 1, '计量单位');
-- 商品物料 (10x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (101, 10, '查看'),
    (102, 10, '修改'),
    (103, 10, '删除'),
    (104, 10, '新增'),
    (105, 10, '复制'),
    (106, 10, '导出'),
    (107, 10, '打印');
-- 公司部门 (11x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (111, 11, '查看'),
    (112, 11, '修改'),
    (113, 11, '删除'),
    (114, 11, '新增'),
    (115, 11, '复制'),
    (116, 11, '导出'),
    (117, 11, '打印');
-- 供应商 (12x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (121, 12, '查看'),
    (122, 12, '修改'),
    (123, 12, '删除'),
    (124, 12, '新增'),
    (125, 12, '复制'),
    (126, 12, '导出'),
    (127, 12, '打印');
-- 公司客户 (13x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (131, 13, '查看'),
    (132, 13, '修改'),
    (133, 13, '删除'),
    (134, 13, '新增'),
    (135, 13, '复制'),
    (136, 13, '导出'),
    (137, 13, '打印');
-- 公司仓库 (14x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (141, 14, '查看'),
    (142, 14, '修改'),
    (143, 14, '删除'),
    (144, 14, '新增'),
    (145, 14, '复制'),
    (146, 14, '导出'),
    (147, 14, '打印');
-- 公司职员 (15x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (151, 15, '查看'),
    (152, 15, '修改'),
    (153, 15, '删除'),
    (154, 15, '新增'),
    (155, 15, '复制'),
    (156, 15, '导出'),
    (157, 15, '打印');
-- 计量单位 (16x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (161, 16, '查看'),
    (162, 16, '修改'),
    (163, 16, '删除'),
    (164, 16, '新增'),
    (166, 16, '导出'),
    (167, 16, '打印');
-- Stock documents: 30, kind digit, action digit.
INSERT INTO qxlb (ID, PID, fname) VALUES
    (2, 0, '入库管理'),
    (3, 0, '出库管理'),
    (4, 0, '仓库系统');
-- Stock query.
INSERT INTO qxlb (ID, PID, fname) VALUES
    (35, 4, '库存查询'),
    (351, 35, '查看'),
    (352, 35, '打印'),
    (353, 35, '导出'),
    (354, 35, '校对');
-- 采购入库 (301x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (301, 2, '采购入库'),
    (3011, 301, '查询'),
    (3012, 301, '修改'),
    (3013, 301, '删除'),
    (3014, 301, '新增'),
    (3016, 301, '审核'),
    (3017, 301, '打印');
-- 产品入库 (302x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (302, 2, '产品入库'),
    (3021, 302, '查询'),
    (3022, 302, '修改'),
    (3023, 302, '删除'),
    (3024, 302, '新增'),
    (3026, 302, '审核'),
    (3027, 302, '打印');
-- 其它入库 (303x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (303, 2, '其它入库'),
    (3031, 303, '查询'),
    (3032, 303, '修改'),
    (3033, 303, '删除'),
    (3034, 303, '新增'),
    (3036, 303, '审核'),
    (3037, 303, '打印');
-- 销售出库 (304x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (304, 3, '销售出库'),
    (3041, 304, '查询'),
    (3042, 304, '修改'),
    (3043, 304, '删除'),
    (3044, 304, '新增'),
    (3046, 304, '审核'),
    (3047, 304, '打印');
-- 生产领料 (305x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (305, 3, '生产领料'),
    (3051, 305, '查询'),
    (3052, 305, '修改'),
    (3053, 305, '删除'),
    (3054, 305, '新增'),
    (3056, 305, '审核'),
    (3057, 305, '打印');
-- 其它出库 (306x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (306, 3, '其它出库'),
    (3061, 306, '查询'),
    (3062, 306, '修改'),
    (3063, 306, '删除'),
    (3064, 306, '新增'),
    (3066, 306, '审核'),
    (3067, 306, '打印');
-- 调拨单 (307x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (307, 4, '调拨单'),
    (3071, 307, '查询'),
    (3072, 307, '修改'),
    (3073, 307, '删除'),
    (3074, 307, '新增'),
    (3076, 307, '审核'),
    (3077, 307, '打印');
-- 盘盈入库 (308x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (308, 4, '盘盈入库'),
    (3081, 308, '查询'),
    (3082, 308, '修改'),
    (3083, 308, '删除'),
    (3084, 308, '新增'),
    (3086, 308, '审核'),
    (3087, 308, '打印');
-- 盘亏毁损 (309x)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (309, 4, '盘亏毁损'),
    (3091, 309, '查询'),
    (3092, 309, '修改'),
    (3093, 309, '删除'),
    (3094, 309, '新增'),
    (3096, 309, '审核'),
    (3097, 309, '打印');
-- Reports: 33, family digit, report digit, action digit.
INSERT INTO qxlb (ID, PID, fname) VALUES
    (5, 0, '报表分析');
-- 采购报表 (331xx)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (331, 5, '采购报表'),
    (3311, 331, '供应商供货统计表'),
    (33111, 3311, '查看'),
    (33112, 3311, '打印'),
    (33113, 3311, '导出'),
    (3312, 331, '采购统计表'),
    (33121, 3312, '查看'),
    (33122, 3312, '打印'),
    (33123, 3312, '导出'),
    (3313, 331, '采购入库单明细报表'),
    (33131, 3313, '查看'),
    (33132, 3313, '打印'),
    (33133, 3313, '导出'),
    (3314, 331, '采购入库单汇总报表'),
    (33141, 3314, '查看'),
    (33142, 3314, '打印'),
    (33143, 3314, '导出');
-- 产品入库报表 (332xx)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (332, 5, '产品入库报表'),
    (3321, 332, '产品生产统计表'),
    (33211, 3321, '查看'),
    (33212, 3321, '打印'),
    (33213, 3321, '导出'),
    (3322, 332, '产品入库单明细报表'),
    (33221, 3322, '查看'),
    (33222, 3322, '打印'),
    (33223, 3322, '导出'),
    (3323, 332, '产品入库单汇总报表'),
    (33231, 3323, '查看'),
    (33232, 3323, '打印'),
    (33233, 3323, '导出');
-- 其它入库报表 (333xx)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (333, 5, '其它入库报表'),
    (3331, 333, '其它入库单明细报表'),
    (33311, 3331, '查看'),
    (33312, 3331, '打印'),
    (33313, 3331, '导出'),
    (3332, 333, '其它入库单汇总报表'),
    (33321, 3332, '查看'),
    (33322, 3332, '打印'),
    (33323, 3332, '导出');
-- 销售报表 (334xx)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (334, 5, '销售报表'),
    (3341, 334, '货物销售统计表'),
    (33411, 3341, '查看'),
    (33412, 3341, '打印'),
    (33413, 3341, '导出'),
    (3342, 334, '销售出库单明细报表'),
    (33421, 3342, '查看'),
    (33422, 3342, '打印'),
    (33423, 3342, '导出'),
    (3343, 334, '销售出库单汇总报表'),
    (33431, 3343, '查看'),
    (33432, 3343, '打印'),
    (33433, 3343, '导出');
-- 生产领料报表 (335xx)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (335, 5, '生产领料报表'),
    (3351, 335, '生产用料统计表'),
    (33511, 3351, '查看'),
    (33512, 3351, '打印'),
    (33513, 3351, '导出'),
    (3352, 335, '生产领料单明细报表'),
    (33521, 3352, '查看'),
    (33522, 3352, '打印'),
    (33523, 3352, '导出'),
    (3353, 335, '生产领料单汇总报表'),
    (33531, 3353, '查看'),
    (33532, 3353, '打印'),
    (33533, 3353, '导出');
-- 其它出库报表 (336xx)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (336, 5, '其它出库报表'),
    (3361, 336, '其它出库单明细报表'),
    (33611, 3361, '查看'),
    (33612, 3361, '打印'),
    (33613, 3361, '导出'),
    (3362, 336, '其它出库单汇总报表'),
    (33621, 3362, '查看'),
    (33622, 3362, '打印'),
    (33623, 3362, '导出');
-- 仓库收发报表 (337xx)
INSERT INTO qxlb (ID, PID, fname) VALUES
    (337, 5, '仓库收发报表'),
    (3371, 337, '明细收发报表'),
    (33711, 3371, '查看'),
    (33712, 3371, '打印'),
    (33713, 3371, '导出'),
    (3372, 337, '汇总收发报表'),
    (33721, 3372, '查看'),
    (33722, 3372, '打印'),
    (33723, 3372, '导出');
-- Administration.
INSERT INTO qxlb (ID, PID, fname) VALUES
    (8, 0, '系统设置'),
    (810, 8, '用户权限'),
    (820, 8, '单据价格'),
    (830, 8, '打印设置'),
    (840, 8, '月历设置'),
    (850, 8, '数据清空');

-- Business database: every table both programs use.
-- Written in the SQL that SQLite and PostgreSQL both accept; identifiers are
-- unquoted so that PostgreSQL folds them and every spelling of a column name
-- reaches the same column on either engine.

-- The version of this schema; a newer program brings an older database up to
-- date when it opens it (data/schemaupgrader.cpp).
CREATE TABLE schema_version (
    version INTEGER NOT NULL
);

-- Master records of all six classes share one key space.
CREATE TABLE ta_Item (
    FItemID      INTEGER NOT NULL PRIMARY KEY,
    FItemClassID INTEGER NOT NULL,
    FNumber      VARCHAR(80) NOT NULL,
    FName        VARCHAR(255) NOT NULL,
    FFullName    VARCHAR(250),
    FShortNumber VARCHAR(80),
    FLevel       INTEGER NOT NULL DEFAULT 1,
    FParentID    INTEGER NOT NULL DEFAULT 0,
    FDetail      BOOLEAN NOT NULL DEFAULT TRUE,
    CONSTRAINT ta_item_class_number UNIQUE (FItemClassID, FNumber)
);
CREATE INDEX ta_item_class_parent ON ta_Item (FItemClassID, FParentID, FNumber);
-- Codes are compared without regard to letter case, so they are unique that way.
CREATE UNIQUE INDEX ta_item_class_code_any_case ON ta_Item (FItemClassID, LOWER(FNumber));
CREATE TABLE ta_lb_wl (
    FItemID   INTEGER NOT NULL PRIMARY KEY,
    FNumber   VARCHAR(80) NOT NULL UNIQUE,
    FName     VARCHAR(255),
    FFullName VARCHAR(250),
    fgg       VARCHAR(80),
    fdw       VARCHAR(80),
    fxmlx     VARCHAR(40),
    fcbsf     VARCHAR(40),
    LSPrice   NUMERIC(20,4),
    fmax      NUMERIC(18,0),
    fmin      NUMERIC(18,0),
    ftxm      VARCHAR(40),
    fcd       VARCHAR(80),
    fbz       VARCHAR(255)
);
CREATE INDEX ta_lb_wl_name ON ta_lb_wl (FName);
CREATE TABLE ta_lb_bm (
    FItemID   INTEGER NOT NULL PRIMARY KEY,
    FNumber   VARCHAR(80) NOT NULL UNIQUE,
    FName     VARCHAR(255),
    FFullName VARCHAR(250),
    ffzr      VARCHAR(40),
    fdh       VARCHAR(40),
    fbz       VARCHAR(255)
);
CREATE TABLE ta_lb_zy (
    FItemID   INTEGER NOT NULL PRIMARY KEY,
    FNumber   VARCHAR(80) NOT NULL UNIQUE,
    FName     VARCHAR(255),
    FFullName VARCHAR(250),
    fxb       VARCHAR(10),
    fbm       VARCHAR(80),
    fzw       VARCHAR(40),
    fdh       VARCHAR(40),
    fbz       VARCHAR(255)
);
CREATE TABLE ta_lb_ck (
    FItemID   INTEGER NOT NULL PRIMARY KEY,
    FNumber   VARCHAR(80) NOT NULL UNIQUE,
    FName     VARCHAR(255),
    FFullName VARCHAR(250),
    Fcwgl     BOOLEAN,
    fckgly    VARCHAR(40),
    fdh       VARCHAR(40),
    fdz       VARCHAR(255),
    fbz       VARCHAR(255)
);
CREATE TABLE ta_lb_gys (
    FItemID   INTEGER NOT NULL PRIMARY KEY,
    FNumber   VARCHAR(80) NOT NULL UNIQUE,
    FName     VARCHAR(255),
    FFullName VARCHAR(250),
    flxr      VARCHAR(40),
    fdh       VARCHAR(40),
    fcz       VARCHAR(40),
    fdz       VARCHAR(255),
    fyb       VARCHAR(10),
    fkhyh     VARCHAR(80),
    fyhzh     VARCHAR(40),
    fsh       VARCHAR(40),
    fbz       VARCHAR(255)
);
CREATE TABLE ta_lb_kh (
    FItemID   INTEGER NOT NULL PRIMARY KEY,
    FNumber   VARCHAR(80) NOT NULL UNIQUE,
    FName     VARCHAR(255),
    FFullName VARCHAR(250),
    flxr      VARCHAR(40),
    fdh       VARCHAR(40),
    fcz       VARCHAR(40),
    fdz       VARCHAR(255),
    fyb       VARCHAR(10),
    fkhyh     VARCHAR(80),
    fyhzh     VARCHAR(40),
    fsh       VARCHAR(40),
    fbz       VARCHAR(255)
);
-- Column catalogue of the six detail tables.
CREATE TABLE ta_lbl (
    bmc    VARCHAR(40) NOT NULL,
    lnames INTEGER NOT NULL,
    lname  VARCHAR(40) NOT NULL,
    blmc   VARCHAR(40) NOT NULL,
    bllx   VARCHAR(20) NOT NULL DEFAULT 'varchar',
    sjly   VARCHAR(40),
    width  INTEGER NOT NULL DEFAULT 100,
    PRIMARY KEY (bmc, lname),
    CONSTRAINT ta_lbl_position UNIQUE (bmc, lnames)
);
CREATE TABLE ta_lb (
    bh    INTEGER NOT NULL,
    bm    VARCHAR(40) NOT NULL PRIMARY KEY,
    bname VARCHAR(40) NOT NULL
);
CREATE TABLE ta_xmlx (
    Fname VARCHAR(40) NOT NULL UNIQUE
);
CREATE TABLE ta_llsx (
    Fname VARCHAR(10) NOT NULL UNIQUE
);
CREATE TABLE ta_cbsf (
    Fname VARCHAR(40) NOT NULL UNIQUE
);
CREATE TABLE ta_xb (
    Fname VARCHAR(10) NOT NULL UNIQUE
);
CREATE TABLE tjldw (
    bh      INTEGER NOT NULL PRIMARY KEY,
    FNumber VARCHAR(50) NOT NULL UNIQUE,
    FName   VARCHAR(50) NOT NULL UNIQUE,
    xs      INTEGER
);
CREATE TABLE CK_ckhj (
    ID   INTEGER NOT NULL PRIMARY KEY,
    name VARCHAR(80) NOT NULL,
    ckid INTEGER NOT NULL,
    row  INTEGER NOT NULL DEFAULT 1,
    col  INTEGER NOT NULL DEFAULT 1,
    hjzt INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ck_ckhj_warehouse ON CK_ckhj (ckid);
CREATE TABLE CK_ywlx (
    FItemID INTEGER NOT NULL PRIMARY KEY,
    FNumber VARCHAR(40) NOT NULL,
    FName   VARCHAR(80) NOT NULL,
    Flx     INTEGER NOT NULL,
    CONSTRAINT ck_ywlx_list_number UNIQUE (Flx, FNumber)
);
-- Stock documents: one header per document, lines joined by FInterID.
CREATE TABLE CK_StockBill (
    FInterID    INTEGER NOT NULL PRIMARY KEY,
    FTranType   SMALLINT NOT NULL,
    FBillNo     VARCHAR(255) NOT NULL UNIQUE,
    FDate       DATE NOT NULL,
    FROB        SMALLINT NOT NULL DEFAULT 1,
    FSupplyID   INTEGER NOT NULL DEFAULT 0,
    ckid        INTEGER NOT NULL DEFAULT 0,
    ykid        INTEGER NOT NULL DEFAULT 0,
    FDeptID     INTEGER NOT NULL DEFAULT 0,
    FEmpID      INTEGER NOT NULL DEFAULT 0,
    FNote       VARCHAR(255),
    FBillerID   INTEGER,
    FCheckerID  INTEGER,
    FEntryCount INTEGER NOT NULL DEFAULT 0,
    xslx        INTEGER NOT NULL DEFAULT 0,
    xsfs        INTEGER NOT NULL DEFAULT 0,
    gg          VARCHAR(50)
);
CREATE INDEX ck_stockbill_kind_date ON CK_StockBill (FTranType, FDate);
CREATE INDEX ck_stockbill_date ON CK_StockBill (FDate);
CREATE INDEX ck_stockbill_warehouse ON CK_StockBill (ckid, FDate);
CREATE INDEX ck_stockbill_from_warehouse ON CK_StockBill (ykid);
CREATE INDEX ck_stockbill_partner ON CK_StockBill (FSupplyID);
-- A kind's largest bill number by its numeric part: a longer number is the larger.
CREATE INDEX ck_stockbill_kind_number ON CK_StockBill (FTranType, LENGTH(FBillNo), FBillNo);
CREATE TABLE CK_StockBillEntry (
    FInterID   INTEGER NOT NULL,
    FEntryID   INTEGER NOT NULL,
    FItemID    INTEGER NOT NULL,
    FQty       NUMERIC(28,10) NOT NULL DEFAULT 0,
    FPrice     NUMERIC(28,10),
    FAmount    NUMERIC(20,2),
    FNote      VARCHAR(255),
    FQtyMust   NUMERIC(28,10),
    FQtyActual NUMERIC(28,10),
    xsprice    NUMERIC(28,10),
    xsamount   NUMERIC(20,2),
    PRIMARY KEY (FInterID, FEntryID),
    -- A line belongs to a stored document and names a stored material, even
    -- when a delete on one station races a save on another.
    CONSTRAINT ck_stockbillentry_document FOREIGN KEY (FInterID) REFERENCES CK_StockBill (FInterID),
    CONSTRAINT ck_stockbillentry_material FOREIGN KEY (FItemID) REFERENCES ta_lb_wl (FItemID)
);
CREATE INDEX ck_stockbillentry_item ON CK_StockBillEntry (FItemID, FInterID);
CREATE TABLE CK_ICInventory (
    FItemID  INTEGER NOT NULL,
    FStockID INTEGER NOT NULL,
    FQty     NUMERIC(28,10) NOT NULL DEFAULT 0,
    PRIMARY KEY (FItemID, FStockID)
);
CREATE INDEX ck_icinventory_warehouse ON CK_ICInventory (FStockID);
-- Document-kind settings and price sources.
CREATE TABLE CK_djsz (
    ID      INTEGER NOT NULL PRIMARY KEY,
    djtype  SMALLINT NOT NULL UNIQUE,
    djname  VARCHAR(40) NOT NULL,
    ckfx    SMALLINT NOT NULL,
    djsl    INTEGER NOT NULL DEFAULT 1,
    djxg    INTEGER NOT NULL DEFAULT 0,
    slly    INTEGER NOT NULL DEFAULT 0,
    cbdjsl  INTEGER NOT NULL DEFAULT 1,
    cbdjxg  INTEGER NOT NULL DEFAULT 0,
    cbslly  INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE CK_djsjly (
    id      INTEGER NOT NULL PRIMARY KEY,
    fname   VARCHAR(40) NOT NULL,
    lytable VARCHAR(40),
    lylbl   VARCHAR(40),
    lywhere VARCHAR(40)
);
CREATE TABLE CK_print (
    fid  INTEGER NOT NULL PRIMARY KEY,
    mbwz TEXT
);
-- Query dictionaries of the criteria dialogs and the summary report.
CREATE TABLE CK_Vlbl (
    lbname VARCHAR(40) NOT NULL PRIMARY KEY,
    lbl    VARCHAR(40) NOT NULL
);
CREATE TABLE CK_vlbfs (
    bjfs VARCHAR(20) NOT NULL PRIMARY KEY,
    dafs VARCHAR(20) NOT NULL
);
CREATE TABLE CK_hzfs (
    ID      INTEGER NOT NULL,
    dj      INTEGER NOT NULL,
    Name    VARCHAR(40) NOT NULL,
    fid     VARCHAR(40) NOT NULL,
    fname   VARCHAR(40) NOT NULL,
    fnumber VARCHAR(40) NOT NULL,
    PRIMARY KEY (ID, dj)
);
-- Users, the permission catalogue and grants.
CREATE TABLE tuser (
    FID    INTEGER NOT NULL PRIMARY KEY,
    Fcode  VARCHAR(20) NOT NULL UNIQUE,
    Fname  VARCHAR(20),
    Fpwd   VARCHAR(255),
    fadmin BOOLEAN NOT NULL DEFAULT FALSE
);
-- Logins match codes without regard to letter case, so codes are unique that way.
CREATE UNIQUE INDEX tuser_code_any_case ON tuser (UPPER(Fcode));
CREATE TABLE qxlb (
    ID    INTEGER NOT NULL PRIMARY KEY,
    PID   INTEGER NOT NULL DEFAULT 0,
    fname VARCHAR(80) NOT NULL
);
CREATE TABLE qxsz (
    xh    INTEGER NOT NULL,
    ID    INTEGER NOT NULL,
    FQXMC VARCHAR(80),
    FBH   VARCHAR(20),
    PRIMARY KEY (xh, ID)
);
-- Accounting calendar.
CREATE TABLE kjzq (
    KjYear INTEGER NOT NULL,
    yf     INTEGER NOT NULL,
    Qsrq   DATE NOT NULL,
    czrq   DATE NOT NULL,
    PRIMARY KEY (KjYear, yf)
);
-- Bills of material.
CREATE TABLE ck_cpbl (
    FItemID      INTEGER NOT NULL PRIMARY KEY,
    FNumber      VARCHAR(80) NOT NULL UNIQUE,
    FName        VARCHAR(255) NOT NULL UNIQUE,
    FLevel       INTEGER NOT NULL DEFAULT 1,
    FParentID    INTEGER NOT NULL DEFAULT 0,
    FDetail      BOOLEAN NOT NULL DEFAULT FALSE,
    FFullName    VARCHAR(250),
    FShortNumber VARCHAR(80)
);
CREATE TABLE ck_bom (
    FItemID      INTEGER NOT NULL PRIMARY KEY,
    FItemClassID INTEGER NOT NULL,
    FNumber      VARCHAR(80) NOT NULL,
    FName        VARCHAR(255) NOT NULL,
    FParentID    INTEGER NOT NULL DEFAULT 0,
    FLevel       INTEGER NOT NULL DEFAULT 1,
    FDetail      BOOLEAN NOT NULL DEFAULT TRUE,
    FFullName    VARCHAR(250),
    FShortNumber VARCHAR(80),
    CONSTRAINT ck_bom_series_number UNIQUE (FItemClassID, FNumber),
    CONSTRAINT ck_bom_series_name UNIQUE (FItemClassID, FName)
);
CREATE UNIQUE INDEX ck_cpbl_code_any_case ON ck_cpbl (LOWER(FNumber));
CREATE UNIQUE INDEX ck_bom_series_code_any_case ON ck_bom (FItemClassID, LOWER(FNumber));
CREATE TABLE ck_bpbom (
    FItemClassID INTEGER NOT NULL,
    FItemID      INTEGER NOT NULL,
    PRIMARY KEY (FItemClassID, FItemID)
);
-- The last purchase price of each material: the price of its line on the
-- latest purchase receipt (latest date, then latest document).
CREATE VIEW ck_lastpurchaseprice AS
SELECT e.FItemID AS FItemID, e.FPrice AS FPrice
FROM CK_StockBillEntry e
JOIN CK_StockBill b ON b.FInterID = e.FInterID
WHERE b.FTranType = 1 AND b.FROB = 1 AND e.FPrice IS NOT NULL
  AND b.FInterID = (
      SELECT b2.FInterID
      FROM CK_StockBill b2
      JOIN CK_StockBillEntry e2 ON e2.FInterID = b2.FInterID
      WHERE b2.FTranType = 1 AND b2.FROB = 1 AND e2.FItemID = e.FItemID
        AND e2.FPrice IS NOT NULL
      ORDER BY b2.FDate DESC, b2.FInterID DESC
      LIMIT 1)
  AND e.FEntryID = (
      SELECT MAX(e3.FEntryID) FROM CK_StockBillEntry e3
      WHERE e3.FInterID = e.FInterID AND e3.FItemID = e.FItemID
        AND e3.FPrice IS NOT NULL);

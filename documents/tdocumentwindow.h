#pragma once

#include "documents/documentdraft.h"
#include "documents/documentkind.h"
#include "documents/documentproblem.h"
#include "documents/documentvalidator.h"
#include "shell/pickerreceiver.h"
#include "shell/redentrywindow.h"
#include "shell/tmidbase.h"

#include <QList>
#include <QString>
#include <QStringList>

class AppContext;
class CodeField;
class LineGridModel;
class LineGridView;
class QAction;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

// The entry window of a stock document, one design for all nine kinds: a
// toolbar, the header with its master and business type fields, the line
// grid and the bottom panel of department, staff, checker and maker. It
// holds one document at a time, new or stored, writes it through the
// document store (which moves the stock), audits it and hands fields and
// lines to the pickers. Everything that differs between the kinds comes from
// DocumentKind.
class TDocumentWindow : public TMIDbase, public PickerReceiver, public RedEntryWindow
{
    Q_OBJECT

public:
    TDocumentWindow(AppContext &context, const DocumentKind &kind, QWidget *parent = nullptr);
    ~TDocumentWindow() override;

    const DocumentKind &kind() const { return m_kind; }
    QSize sizeHint() const override;

    // A new document: blue, made by the current user today, the next number.
    void newadd();
    // The next bill number of the kind into the number field.
    void newaddnum();
    // Empties the header fields and their codes.
    void advclear();
    // Shows a stored document; false (and a message) when it is gone.
    bool loaddj(int documentId);
    // "load": remember the header as it is now; "pdload": has the header
    // or a line changed since; "pdnew": has a new document's header been
    // filled in (the date does not count).
    bool changedj(const QString &mode);
    // The enabled state of the controls: "0" stored, "1" audited, "2" new,
    // "3" just saved, "5" loaded; "02", "04", "06", "07" take away what a
    // missing permission forbids.
    void sh(const QString &state);
    // Applies the current user's permissions of the kind.
    void setperms();

    // The toolbar's commands.
    void save();
    void newDocument();
    void audit();
    void unaudit();
    void insertLine();
    void deleteLine();
    void pressRed();
    void pressBlue();
    // Red, as 红字 makes it, but the colour does not count as the clerk's change.
    void enterRed() override;
    void openPriceSettings();
    // 打印 (printer dialog), 预览 and 模板 of the document shown.
    void printDocument();
    void previewDocument();
    void designTemplate();

    int documentId() const { return m_documentId; }
    bool isNewDocument() const { return m_isNew; }
    bool isRed() const { return m_red; }
    bool colourToggled() const { return m_colourToggled; }
    // 1 while a save runs or after it failed, 11 after it succeeded.
    int saveResult() const { return m_saveResult; }
    int makerId() const { return m_makerId; }
    int checkerId() const { return m_checkerId; }
    // Whether the state allows 打印, 预览 and 模板.
    bool printCommandsAllowed() const { return m_printAllowed; }
    // The header field of that place; null when the kind has none.
    CodeField *fieldFor(DocumentProblem::Place place) const;
    // The document as the window holds it now.
    DocumentDraft draft() const;

    void receivePick(const Pick &pick) override;
    QString callerCaption() const override;

    QToolBar *toolBar = nullptr;
    QAction *saveAction = nullptr;
    QAction *newAction = nullptr;
    QAction *printAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *templateAction = nullptr;
    QAction *priceAction = nullptr;
    QAction *auditAction = nullptr;
    QAction *unauditAction = nullptr;
    QAction *insertAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *redAction = nullptr;
    QAction *blueAction = nullptr;
    QAction *closeAction = nullptr;

    QLabel *titleLabel = nullptr;
    QLabel *hintLabel = nullptr;
    QLabel *redLabel = nullptr;
    CodeField *partnerField = nullptr;          // supplier or customer
    CodeField *typeField = nullptr;             // xslx
    CodeField *wayField = nullptr;              // xsfs
    QLineEdit *noteEdit = nullptr;
    CodeField *issuingWarehouseField = nullptr; // transfer: 调出仓库
    CodeField *warehouseField = nullptr;
    QDateEdit *dateEdit = nullptr;
    QLineEdit *billNoEdit = nullptr;
    CodeField *departmentField = nullptr;
    CodeField *staffField = nullptr;
    QLineEdit *checkerEdit = nullptr;
    QLineEdit *makerEdit = nullptr;
    LineGridView *grid = nullptr;
    LineGridModel *lines = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // A header field naming a record, with the picker button beside it.
    struct HeaderField
    {
        CodeField *field = nullptr;
        QToolButton *button = nullptr;
        DocumentProblem::Place place = DocumentProblem::Place::Warehouse;
        std::optional<DocumentKind::MasterField> master;
        std::optional<DocumentKind::TypeField> type;
    };

    void buildToolBar();
    QWidget *buildHeader();
    QWidget *buildBottom();
    void buildGrid();
    CodeField *addMasterField(const DocumentKind::MasterField &spec, DocumentProblem::Place place, QWidget *parent);
    CodeField *addTypeField(const DocumentKind::TypeField &spec, DocumentProblem::Place place, QWidget *parent);
    HeaderField &addField(HeaderField field, const QString &label, QWidget *parent);
    QWidget *fieldCell(const HeaderField &field, QWidget *parent) const;
    void chainEnter(const QList<QWidget *> &order);
    void wireModel();

    void openMasterPicker(const DocumentKind::MasterField &spec, const QString &mode);
    void openTypePicker(const DocumentKind::TypeField &spec);
    void openMaterialPicker();
    void openChildWindow(const QString &windowClass);
    void bringToFront();
    void receiveMaterial(const QString &code);

    void finishEditing();
    // Shows the first problem of the document, or the database's failure, and says whether it may be written.
    bool passesChecks(const DocumentDraft &document, DocumentValidator::Mode mode);
    void saveNew();
    void rewrite();
    void saveSucceeded(const QString &message);
    void showProblem(const DocumentProblem &problem);
    // Before the document leaves the screen: false when it must stay.
    bool askToSave();
    bool isAudited() const;
    void startNewDocument();
    void setColour(bool red);
    void setHeaderEnabled(bool enabled);
    void setPrintAllowed(bool allowed);
    void syncGridEditing();
    QStringList headerSnapshot() const;
    bool headerFilled() const;

    void readKindSettings();
    void showwith();
    void updatewith();
    bool hasPermission(const QString &permission) const;
    int warehouseIdOf(const CodeField *field) const;
    bool warehouseChosen();
    void showDatabaseError(const QString &message);

    AppContext &m_context;
    const DocumentKind &m_kind;
    QList<HeaderField> m_fields;
    QGridLayout *m_headerForm = nullptr;
    int m_headerFieldsPlaced = 0;

    int m_documentId = 0;
    bool m_isNew = true;
    bool m_red = false;
    bool m_colourToggled = false;
    int m_saveResult = 0;
    int m_makerId = 0;
    int m_checkerId = 0;
    bool m_printAllowed = false;
    bool m_shownOnce = false;
    QStringList m_snapshot;
};

/*
 * Declares the designer's property panel widget, which holds a reference to one
 * TemplateDesignDocument, so that document has to outlive the panel. The controls are public
 * pointers, each initialised to null, so callers and tests can reach any box directly. The four
 * private build functions each return one group of controls. refresh() and focusText() are the
 * entry points from outside, while the apply and insert helpers carry edits from the boxes back to
 * the document.
 */
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TemplateDesignDocument;

// The designer's property panel: the selected objects' text or expression,
// font, alignment, frame, format, position and size in millimetres; the
// current band's height and rows; the page's paper, margins and scanned
// form. Every change is one step of the document's undo.
class TemplatePropertyPanel : public QWidget
{
    Q_OBJECT

public:
    // The document is taken by reference and not owned, so it must stay alive for as long as the
    // panel exists.
    explicit TemplatePropertyPanel(TemplateDesignDocument &document, QWidget *parent = nullptr);

    void refresh();
    void focusText();

    // These are public so the owner and tests can drive each control; none is valid before the
    // panel has built it.
    QLineEdit *textEdit = nullptr;
    QToolButton *insertButton = nullptr;
    QLabel *problemLabel = nullptr;
    QFontComboBox *fontBox = nullptr;
    QDoubleSpinBox *sizeBox = nullptr;
    QCheckBox *boldBox = nullptr;
    QCheckBox *wrapBox = nullptr;
    QComboBox *alignBox = nullptr;
    QComboBox *valignBox = nullptr;
    QCheckBox *frameLeft = nullptr;
    QCheckBox *frameTop = nullptr;
    QCheckBox *frameRight = nullptr;
    QCheckBox *frameBottom = nullptr;
    QDoubleSpinBox *lineWidthBox = nullptr;
    QComboBox *formatBox = nullptr;
    QDoubleSpinBox *xBox = nullptr;
    QDoubleSpinBox *yBox = nullptr;
    QDoubleSpinBox *widthBox = nullptr;
    QDoubleSpinBox *heightBox = nullptr;
    QLabel *bandLabel = nullptr;
    QDoubleSpinBox *bandHeightBox = nullptr;
    QSpinBox *maxRowsBox = nullptr;
    QCheckBox *fillEmptyBox = nullptr;
    QPushButton *removeBandButton = nullptr;
    QDoubleSpinBox *paperWidthBox = nullptr;
    QDoubleSpinBox *paperHeightBox = nullptr;
    QDoubleSpinBox *marginLeftBox = nullptr;
    QDoubleSpinBox *marginTopBox = nullptr;
    QDoubleSpinBox *marginRightBox = nullptr;
    QDoubleSpinBox *marginBottomBox = nullptr;
    QLineEdit *backgroundEdit = nullptr;
    QPushButton *backgroundButton = nullptr;
    QPushButton *backgroundClearButton = nullptr;
    QDoubleSpinBox *backgroundScaleBox = nullptr;
    QDoubleSpinBox *backgroundXBox = nullptr;
    QDoubleSpinBox *backgroundYBox = nullptr;

signals:
    // Emitted to ask whoever is connected to choose a background file.
    void backgroundChooseRequested();

private:
    QWidget *buildObjectGroup();
    QWidget *buildPositionGroup();
    QWidget *buildBandGroup();
    QWidget *buildPageGroup();
    void markProblem(const QString &text);
    void applyText();
    void applyGeometry();
    void applyFrame();
    void insertExpression(const QString &expression);

    // A reference cannot be reseated, so one panel serves a single document for its whole life.
    TemplateDesignDocument &m_document;
    QGroupBox *m_objectGroup = nullptr;
    QGroupBox *m_positionGroup = nullptr;
    QGroupBox *m_bandGroup = nullptr;
};

#pragma once

#include <QIdentityProxyModel>
#include <QList>
#include <QStringList>

class LazyTableModel;

// How a journal grid shows the raw rows of its list: the layout's titles,
// dates as yyyy-MM-dd, numbers in the grid format and right-aligned. It
// also answers what the window and its painting ask of a row.
class JournalGridModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    enum class Format { Plain, Date, Number, Integer };

    explicit JournalGridModel(QObject *parent = nullptr);

    void setList(LazyTableModel *list);
    LazyTableModel *list() const { return m_list; }
    // One title and one format per column of the list.
    void setColumns(const QStringList &titles, const QList<Format> &formats);
    QString title(int column) const { return m_titles.value(column); }

    // Read from the list's named columns; 0 or empty while the row is not here.
    int documentId(int row) const;
    int kindCode(int row) const;
    QString approver(int row) const;
    // The row is the last line of its document.
    bool endsDocument(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A list value as the grid shows it.
    static QString shown(const QVariant &value, Format format);

private:
    LazyTableModel *m_list = nullptr;
    QStringList m_titles;
    QList<Format> m_formats;
};

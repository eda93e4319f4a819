#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class ReportJob;

// Where print jobs go. By default the system's printers, with the printer
// dialog when the command asks for it (the default printer preselected);
// a program may send its jobs to PDF files instead (the command line, the
// tests), one file per job.
class PrintDestination
{
public:
    virtual ~PrintDestination();

    // Sends one job; false when the clerk cancelled the printer dialog.
    // Throws PrintError when the job cannot be printed.
    virtual bool send(const ReportJob &job, bool askForPrinter, QWidget *parent) = 0;

    static PrintDestination &current();
    // Null: back to the system's printers.
    static void install(std::unique_ptr<PrintDestination> destination);
};

// The system's printers through QPrinter and QPrintDialog.
class PrinterDestination : public PrintDestination
{
public:
    bool send(const ReportJob &job, bool askForPrinter, QWidget *parent) override;
};

// Every job to a new PDF file in a folder: job-1.pdf, job-2.pdf, ...
class PdfFolderDestination : public PrintDestination
{
public:
    explicit PdfFolderDestination(const QString &folder);

    bool send(const ReportJob &job, bool askForPrinter, QWidget *parent) override;
    QStringList writtenFiles() const { return m_files; }

private:
    QString m_folder;
    QStringList m_files;
};

/*
 * Connects the template designer for one document kind to the database. It looks up the kind's
 * registered file and opens it, or falls back to the kind's starting template. It registers a
 * saved file only for users who hold the settings permission.
 */
#include "print/templatedesigntarget.h"

#include "print/startingtemplates.h"
#include "print/templatefile.h"
#include "print/templateregistry.h"
#include "shell/permissionstore.h"

#include <QDir>
#include <QFileInfo>

TemplateDesignTarget::TemplateDesignTarget(QSqlDatabase db, int userId, int kindCode)
    : m_db(std::move(db))
    , m_userId(userId)
    , m_kindCode(kindCode)
{
}

QString TemplateDesignTarget::storedPath() const
{
    return TemplateRegistry(m_db).storedPath(m_kindCode).trimmed();
}

QString TemplateDesignTarget::file() const
{
    return TemplateRegistry::resolve(storedPath());
}

ReportTemplate TemplateDesignTarget::open() const
{
    const QString path = file();
    // An empty stored path and a path that is not an existing file both fall back to the starting
    // template, so a missing file is not an error.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return TemplateFile::load(path);
    return StartingTemplates::forKind(m_kindCode);
}

bool TemplateDesignTarget::mayRegister() const
{
    return PermissionStore(m_db).has(m_userId, settingsPermission());
}

void TemplateDesignTarget::registerPath(const QString &path) const
{
    // The path is stored absolute and with native separators, so a relative save path still names
    // the same file later.
    TemplateRegistry(m_db).saveAll({{m_kindCode, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())}});
}

bool TemplateDesignTarget::isRegistered(const QString &path) const
{
    const QString registered = file();
    return !registered.isEmpty()
           && QFileInfo(registered).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
}

QString TemplateDesignTarget::registerElsewhereMessage(const QString &path)
{
    return QStringLiteral("模板已保存到：\n%1\n\n您没有打印设置的权限，不能登记模板。请让有权限的人在“打印模板设置”中"
                          "把本单据的模板路径设为上面的文件。")
        .arg(QDir::toNativeSeparators(path));
}

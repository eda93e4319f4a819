/*
 * Maps each refusal to the sentence the dialogs show; a saved result has none.
 */
#include "bom/bomsaveresult.h"

QString BomSaveResult::message() const
{
    switch (m_refusal) {
    case Refusal::EmptyCode:
        return QStringLiteral("代码不能为空");
    case Refusal::EmptyName:
        return QStringLiteral("名称不能为空");
    case Refusal::DuplicateCode:
        return QStringLiteral("代码重复");
    case Refusal::DuplicateName:
        return QStringLiteral("名称重复");
    case Refusal::None:
        break;
    }
    return QString();
}

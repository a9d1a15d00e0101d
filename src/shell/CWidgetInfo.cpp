#include "shell/CWidgetInfo.h"

#include <utility>

CWidgetInfo::CWidgetInfo(QString qsClassName, QString qsName, QList<QVariant> listArguments, int nScrollPosition)
    : m_qsClassName(std::move(qsClassName)),
      m_qsName(std::move(qsName)),
      m_listArguments(std::move(listArguments)),
      m_nScrollPosition(nScrollPosition)
{
}

bool CWidgetInfo::operator==(const CWidgetInfo& other) const
{
    return m_qsClassName == other.m_qsClassName && m_qsName == other.m_qsName &&
           m_listArguments == other.m_listArguments;
}

void RegisterWidgetInfoMetaType()
{
    qRegisterMetaType<CWidgetInfo>("CWidgetInfo");
}

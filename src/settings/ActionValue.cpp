#include "settings/ActionValue.h"

#include "json/JsonParse.h"

#include <memory>
#include <string_view>

namespace Navigator::SettingsRows {

SharedJsonDocument ParseActionValue(const QString& qsValueText)
{
    auto ptrjsDocument = std::make_shared<JsonDocument>();
    const QByteArray text = qsValueText.toUtf8();
    if (!JsonParse(*ptrjsDocument, std::string_view(text.constData(), static_cast<size_t>(text.size()))).ok)
        ptrjsDocument->SetNull();
    return ptrjsDocument;
}

} // namespace Navigator::SettingsRows

#pragma once

#include <QValidator>

namespace dbs {

// Lets into an edit only characters that the suite's Windows-1250 files can hold.
class Cp1250Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace dbs

#pragma once
// The spin edits of the settings window. Their text is read by the suite's integer rule
// ("$20000" is 131072, letters count as the lower bound), and every value they give lies in
// their range: typed, stepped, left, or read at OK.

#include <QSpinBox>

namespace dbs {

class NumberSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    NumberSpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    // The text as it stands, read by the integer rule and brought into the range.
    int TextValue() const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;

private:
    int Bounded(int value) const;
};

} // namespace dbs

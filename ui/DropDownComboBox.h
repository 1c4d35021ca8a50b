#pragma once

#include <QComboBox>

#include <functional>

namespace ferun {

// A combo box that tells when its list is about to open, so the list can be filled just then.
class DropDownComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    std::function<void()> onDropDown;

    void showPopup() override
    {
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};

} // namespace ferun

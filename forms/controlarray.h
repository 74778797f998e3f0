#pragma once
// Controls of one name told apart by an Integer index: Shape1(0), Line3(12).
#include <map>
#include <memory>
#include <string>

#include "forms/control.h"
#include "forms/integer.h"

namespace forms {

class ControlArrayBase {
public:
    explicit ControlArrayBase(Form& form, std::string name) : form_(form), name_(std::move(name)) {}

    Control& element(Integer index) const;
    bool exists(Integer index) const { return elements_.count(index.value()) != 0; }
    int count() const { return static_cast<int>(elements_.size()); }
    // A new element with element 0's kind, container and settings, hidden. Loading an
    // index that exists raises the runtime's error.
    void load(Integer index);

    void add(int index, Control* control) { elements_[index] = control; }
    const std::string& name() const { return name_; }

private:
    Form& form_;
    std::string name_;
    std::map<int, Control*> elements_;
};

template <typename T> class ControlArray {
public:
    explicit ControlArray(ControlArrayBase& base) : base_(&base) {}
    T& operator()(Integer index) const { return static_cast<T&>(base_->element(index)); }
    void load(Integer index) { base_->load(index); }
    bool exists(Integer index) const { return base_->exists(index); }
    int count() const { return base_->count(); }

private:
    ControlArrayBase* base_;
};

} // namespace forms

#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <typeinfo>

namespace glimmor {

// Types 0..9 belong to the framework; 10 and up are command codes agreed between
// a sender and its receiver.
enum class MessageType : int {
    Dismissed = 0,
    Cancelled = 1,
    Redraw = 2,
    FocusGained = 3,
    Attached = 4,
    Selected = 5,
    FocusLost = 6,
    Deselected = 7,
    Scrolled = 8,
    ViewportSet = 9,
};

inline constexpr int kFirstCommandCode = 10;

// A message with arguments taken in push order. Pops take the first remaining
// argument whatever its kind; the receiver knows the sender's order. Popping
// past the end, or an argument of another kind, answers 0, "" or null.
class Message {
public:
    explicit Message(int type) : type_(type) {}
    Message(MessageType type) : type_(static_cast<int>(type)) {}  // NOLINT: implicit on purpose

    int type() const { return type_; }
    bool is(MessageType t) const { return type_ == static_cast<int>(t); }
    bool is(int code) const { return type_ == code; }
    std::size_t argCount() const { return args_.size(); }

    Message& pushInt(int value) {
        Arg arg;
        arg.kind = Arg::Int;
        arg.number = value;
        args_.push_back(std::move(arg));
        return *this;
    }
    Message& pushText(std::string_view text) {
        Arg arg;
        arg.kind = Arg::Text;
        arg.text = std::string(text);
        args_.push_back(std::move(arg));
        return *this;
    }
    // Pointers are not owned; they must be popped as the same type they were pushed as.
    template <class T>
    Message& pushPointer(T* pointer) {
        Arg arg;
        arg.kind = Arg::Pointer;
        arg.pointer = const_cast<void*>(static_cast<const void*>(pointer));
        arg.pointee = &typeid(T);
        args_.push_back(std::move(arg));
        return *this;
    }

    int popInt();
    void popText(std::string& out);
    std::string popText() {
        std::string text;
        popText(text);
        return text;
    }
    template <class T>
    T* popPointer() {
        if (args_.empty()) return nullptr;
        Arg arg = std::move(args_.front());
        args_.pop_front();
        if (arg.kind != Arg::Pointer || !arg.pointee || *arg.pointee != typeid(T)) return nullptr;
        return static_cast<T*>(arg.pointer);
    }

    // A copy with the same type and no arguments, as broadcasts deliver.
    Message bare() const { return Message(type_); }

private:
    struct Arg {
        enum Kind { Int, Text, Pointer } kind = Int;
        int number = 0;
        std::string text;
        void* pointer = nullptr;
        const std::type_info* pointee = nullptr;
    };

    int type_;
    std::deque<Arg> args_;
};

}  // namespace glimmor

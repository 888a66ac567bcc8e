#pragma once
// Looks at the refusal of a check: the item it names, the form it states and the dialog's message.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "job_checks/checked.h"

// A case of a table: the typed text and, for a refusal, the message (empty for a refusal the
// dialog asks again without a message).
template <class T>
void expect_refused(const Checked<T>& checked, std::string_view item, std::string_view form,
                    std::string_view message, const std::string& typed) {
    ASSERT_FALSE(checked) << typed;
    EXPECT_EQ(checked.refusal.item, item) << typed;
    EXPECT_EQ(checked.refusal.form, form) << typed;
    EXPECT_EQ(checked.refusal.message, message) << typed;
}

// Small helpers shared by the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Expects `statement` to throw `type` whose Message() equals `message` (UTF-8).
// Any other exception, ours or not, fails the test instead of escaping it.
#define EXPECT_THROW_MSG(statement, type, message)                                     \
    do {                                                                               \
        try {                                                                          \
            (void)(statement);                                                         \
            ADD_FAILURE() << #statement " threw nothing";                              \
        } catch (const type& e_) {                                                     \
            EXPECT_EQ(e_.Message().toStdString(), std::string(message)) << #statement; \
        } catch (const std::exception& e_) {                                           \
            ADD_FAILURE() << #statement " threw another error: " << e_.what();         \
        } catch (...) {                                                                \
            ADD_FAILURE() << #statement " threw something that is not an exception";   \
        }                                                                              \
    } while (false)

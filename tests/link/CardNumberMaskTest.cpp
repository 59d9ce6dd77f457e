#include "QtPrinters.h"

#include "link/CardNumberMask.h"

#include <gtest/gtest.h>

TEST(CardNumberMask, KeepsTheLastFourDigitsOfEveryCardNumberAndLeavesOtherNumbers)
{
    struct Case {
        const char* text;
        const char* masked;
    };
    const Case cases[] = {
        {"FPCCVI4111111111111111/0829", "FPCCVIXXXXXXXXXXXX1111/0829"},
        {"  9 FP CCCA5555555555554444/1230/T1", "  9 FP CCCAXXXXXXXXXXXX4444/1230/T1"},
        // The shortest and the longest card numbers, and one digit beyond either.
        {"CC4222222222222", "CCXXXXXXXXX2222"},
        {"CC4000000000000000006", "CCXXXXXXXXXXXXXXX0006"},
        {"CC411111111111", "CC411111111111"},
        {"CC41111111111111111111", "CC41111111111111111111"},
        // Written in groups, as an agent may type it into a remark.
        {"RM CARD 4111 1111 1111 1111 OK", "RM CARD XXXX XXXX XXXX 1111 OK"},
        {"RM AMEX 3782 822463 10005", "RM AMEX XXXX XXXXXX X0005"},
        // Two cards in one display, each masked on its own.
        {"CC4111111111111111\rCC5555555555554444", "CCXXXXXXXXXXXX1111\rCCXXXXXXXXXXXX4444"},
        // A document number, a phone number, an amount and dates stay readable.
        {"FA PAX 117-1234567890/ETSK", "FA PAX 117-1234567890/ETSK"},
        {"AP STO 08-123456", "AP STO 08-123456"},
        {"TOTAL SEK5300 16MAR 23MAR 1 2 3 4", "TOTAL SEK5300 16MAR 23MAR 1 2 3 4"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskCardNumbers(QString::fromLatin1(c.text)), QString::fromLatin1(c.masked)) << c.text;
}

// The five code tables of integrity stamps: 256 distinct three-character
// tokens each, no token in two tables. Fixed data: every project file ever
// written depends on these exact strings, so they must never change.
#include "common/stamps.h"

// Each of the five entries is one string made of adjacent literals, 768 characters long. It is
// read as 256 three-character tokens: findToken compares token i at characters 3*i to 3*i+2.
// encodeStamp takes every token of a stamp from one table. decodeStamp picks the table from the
// stamp's first token alone, using the first table that holds it. Field bytes come from
// differences between token indices, so editing, moving or reordering any token changes what every
// stored stamp decodes to.
const char* const kStampTables[kStampTableCount] = {
    // table 0
    "Xa67lOTndWHcAFuKu9FpQIaHflcQcNs2LAGXVe3BD4JZk8o83nz5u5evyU81Yxf85tLXquRf"
    "xCpZiqhMdtrIGfVxyuREjGTvkU6rm4241WDIwYHLDBTMXi2mgjC06dgS3R9Be2JXqALW8QnU"
    "7ISn78ygBjbquK1Dy0bBzorE3EfzW28SIZ4ldUCdFsHjRhdSiVAhpnKPS37ypt2RYuI6BAGO"
    "5kU5VmTkHmkNGUGn1vpSVKXVkwvETQIgtlJVjuEPMJL6bG5N5Oby3fZlUfTWex3KGBw463bS"
    "g3K3yZtCw9hxsvNSTmujflG2Aif0nBq6lnNkyX7zeppqYD2Xy9OulnABBPQRkrlDDI6ZPSHx"
    "Eq5bzKQ68KKWLDyFPmtEkh1PJe0Tqzde1IDu05WPRdwMIMEEmmVHG4BkmbCrE53shlCDzTFO"
    "vpzZ4Im6TWXwm5ETKIMB6LkffFX5mfBXjBBhxEX66ZpRDefDiHj9k7TtzaAH6mv9v8ofFOLb"
    "NZCH64aFIZooQVaMKNjPpJmOpgXIrBni5MxzFpjbgwjpEf9eMGfAVhGgkE3Mtk96xa6PHKjT"
    "XA5JcUZpSQTC3pRmpGocGA1d8evCBm5pPsXBnRuGVvu2tsECsRPCS066V7sXh3at8v7bTDc6"
    "6FaByY6cdVU6S2UzFqc3KnvgB0QPy4CKMi9aw3de8AIIFJC0GGE10AZKmZgt8IYBnCiNz69a"
    "eyp6oyrmbjlyA0WoMv1MpCZaqPSRRnBc0c9O8ZYxYpMh6ZsV",
    // table 1
    "vRgo3Z9NFWJhIwYbrqDgZG97khqtz9ssdrS9dXyKtCEbfqbvcCE5JndB9IL0KS4eCqRkrnEJ"
    "VBxzRAqwYIDO9Ssr0yUPgqkjOAHvhWeFVsgFwkUKxaHZF5CQ2wv8QIDVC3XnzODntFdIwDMl"
    "OpBmrrZ27cbMSrqXfWmSpJlVwseI1H8lxiasvMya439t6snjDJ4G6SFkbSUXxFeD1aSP3G2K"
    "fUsRHbczIzIyYrj5vJUQ7Jz8OV9m9maWMAnOzlEMJWwV3kaC29YypHwQIuP96TNQsCMCr6sz"
    "oKuXqHKsDxlpN5ClgGlCHmbYekLN3SpLlLuJeVXwrVubTlZZkQVnrpMmDMhH1p9xSMewblMt"
    "QNFwoBIEahrraTSssmNVo0sOpTjHZWgCG0m1lPjz2Lg8DcXSag0PbD7DGygb4XFuSCsBGESP"
    "7EufTwkOubEOrjCQF87tr22ls6iW7xXk23dx46yDBYHrHFbHFKXArFhNrs8mJigTgfOCkQWL"
    "dFTc5nSv11hcXRtrXBJMBV7pXtG7bfJgEHZyReRXEJkASaSUEeaZbc0ZSKoRttLSdMdO38wy"
    "vClhcOMrvgSbLS0N10A58TUDm25SB1JzLXo29KXi549egJG8PtLJlQfeTZOXZ6OrZYnrmmmO"
    "jays5DrCBkCfC0e8W22uGBUcfFDLA4jQdvdjbPQeYQjZfmLGEvQ5TNtEp7Ozh2p8zT8mAQ7v"
    "HFdxyoFYIt4L3e1nh09CISzkRoYHgWSKTWfpeoY03aiUN550",
    // table 2
    "YOTwTAwCpMGi3LYkGYvO2ngfjAuZ0nkSwTwKUiWLVoafvAZlTBPDbq7peRldNw5Z1Kb4nWwW"
    "uNqerT3yMRePtgCOeaWO7VpepSzH0nWmkhksL5T8QyHbDuAIzzmuOmP8F09FO0qmkkKyF3x3"
    "GgRK2Z6kmRqNn9r9VBkdkBZ6kF8f1F7RBYW4nmfDA1gf6jljDFauFBXuC3ibae4f76vYr1sT"
    "rO1nJsJa9qIyafe7Q5kVdGX6MIifFr35KY0S2HNLz3wSk89xfomOI8tIoVZWs3Zcg95QEKow"
    "4hanYuIGSXvXydZ3bKjMthHGl43v3DeZv0QQU0ntqVWAoCB2iBD4AAAsZJce23L93PJHYi2H"
    "daX2q1YyuKd57zkm9Be74IusJLRGNXmNlDol8pxcwJk5uBwoGyZlYLKjYXVhXVCoOYks0lgl"
    "taEPtW60aNVFQHOkQFp6S9NxjegphSTdD3PBAsmiozHDteuAkTzwhNQ6N4t43Kk90HuN9rOq"
    "ZW511lwvUJJVGaydwvadEbLZIuNgjEYi9yGYKuq5q7o2yoKltgVzKyu31Gb9AxBaKged19JM"
    "nuo25iEUdDqtxXWHyS5lTB0IVgcMj1xN8qO2oBBw7u4ud2whBaKvql0xOUWByxJkVD7jbktT"
    "XBnqvAzsvDXnlrfN7JUrfLAiEZI0zALhU3eN0REDOreARLPI3dtVNMysMxR83s6ruwhqA0xT"
    "l7ukiYIg1QE1D3gtQiCE3o1m5zOdF2m3MXuImGtv0NrdBcw0",
    // table 3
    "mnrMUjXxTm3KNRklN3aycAaCMTaSfUF9BUe5Bhobtrf4DrXxUZ3qjjfrmSWbEZfzxYAK2oTb"
    "uLWfC7CpODBz0SwlwbO56drs2IozfIaX4N8GCFlpD3K45DnmIcOS4eaPIYopijXwvQ5IeHxN"
    "V0Eyu0gEHcqPWL1YB4EW9cxQS8YOB0PREZZF2F2DuKO2vIkaEFR3NX69nxixt1PDYivIMnMS"
    "z6zN06BdbHEgsMJzCeJDgxLmyNoT2oF6Qho3yrq7vceD2U47ztEyCxsuV7QCxP2wFMMRkz9v"
    "MRr1e04W1YxY2ACiC5hqj5EJwxrgJjl1cZ4iQCRvgIdCunZ0pkYWriHlg2bT9EYF1ciuN0Dr"
    "5rrbcmjeh7nGpvpQFvsZ7inkBwc1bDSsKLakAzSNKsNHHp1kiDbMlU2HUE204R0BE2YVf48G"
    "9gtRzn9t1srJAExzL6ld4hXZBSlVSbSAHq5EodqeISbHaEZNvD9JKABxXpejMpDMDxZz5LuW"
    "eXVBnDISTFkuqroT5iJUzJhIOA5uHkwCRBhWp11sYlf4YzWBncPNxnidRi5hJYnnhBQtC1Tt"
    "vxvw5ol49BTvVZOr1gbseYpBQxxqikPROviyzeXlgB31oGPMwqtaDvHHKt5esi5dhHBfP3n4"
    "ohi0C9b0v23zazChucGeGnqFgdRTjITCCKC4Zw0HxAmrymoIxA22XqEBWnefPGONjS4MNAho"
    "1zI8V6U8oydYNE90j9wkG4DL1xIQigVyWKj2ZJWtMpJRDVrA",
    // table 4
    "fDJQQCjG5eTlQKyrlgZvdqEaOirMLfDks3M2lTGrMHHrS7rpHuxpWevGrGSuOcXH36SKrwLX"
    "GS0c4dSmXaZcASetpFz7GyzrM3ZyIXYvCLQTTPxlej75J0MnZfWrB96IlXM2JE6G2zatlwUk"
    "a2YuDpZ3Hk2KjKCf7a1GZE5LCdA2fRSMZQiryOaJCIW7O6rTngai740hCPFcqSQW2tEIulFV"
    "nPaaFdW1U6Fn1gfu1oW1c7dHlB56eqrPtiwPcMu4nbqr9Bhl0ZT3SSbDs9ROmo6GZqXCQeNj"
    "Iyi9l3096hiWUgssFn77yloUYthC6osRq1kAby1Cdruz6RsPkrbq9psmENLrTlYPHa1uooXp"
    "taVuctlRXyBvlEkA3NnQQODAyWQKVx1OnWhcfMrg7bRj9sziSYWfzwaLAelNKM7vb5QoIKQX"
    "Lm196jOGX3KPIWlqfCw85Ct3WnBRZnGvjzrDec1OqfK1kLd4E1TifZfJ6yoeiOtsxyJop01N"
    "WvsC7uNeKCdNMzeR2YKbasc3hDB2sjkq3zbHkqVJz4rrWu5QcQtT568Bb1pGSgBf8HmcaSRi"
    "CAyuDMiSLkpYxpbar6brhqz7EDoHEtL6U86plPLeow8x21cPRR4KtUTS9E1973sXQSC0GMI3"
    "2VJQ0lBlE8l60Oqrz2b2DDa3L2H9AOfcZKO8FLJQcXHEsIXx1s2xqhj6vn5oA2fmPwRzDkbd"
    "mcbwrT2VhBH3RFTVzrwUF2Up4Jjyrou5uZKJu1XxH8mYUGvu",
};

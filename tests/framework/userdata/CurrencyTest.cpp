/*
 * Exercises currency balances from configuration through memory to the stored record. Each case
 * starts with a fresh data folder and a small currency asset; the first access to UserCurrency
 * creates the record and matches it against that asset, so files and assets must be in place
 * before then. Changes go through AddValue, whose flag decides whether observers are told and the
 * record is written. Restart drops what is in memory, and a following access shows what really
 * reached the file.
 */
#include <gtest/gtest.h>

#include "framework/features/CurrencySetting.h"
#include "framework/userdata/BigCurrency.h"
#include "framework/userdata/UserCurrency.h"
#include "tests/framework/userdata/ProgressionTest.h"

namespace {


// The base SetUp has to run first because it creates the folder that UseAsset writes to. The type
// text picks the class of a balance: Dust becomes a BigCurrency, which keeps its amount in a
// separate field.
class CurrencyTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        UseAsset("CurrencySetting", {{"currencies",
                                      {{{"id", 11}, {"name", "Gold"}, {"type", "Currency"}, {"initValue", 30}},
                                       {{"id", 12}, {"name", "Stars"}, {"type", "Currency"}, {"initValue", 5}},
                                       {{"id", 13}, {"name", "Dust"}, {"type", "BigCurrency"}, {"initValue", 7}}}}});
    }
};

TEST_F(CurrencyTest, AnEmptyCurrencyListGetsCashAtZero) {
    // Replaces the fixture's asset before anything has read it. With no currency configured, Cash
    // is added to the balances and to the configuration alike, hence a size of 1 for both.
    UseAsset("CurrencySetting", {{"currencies", Json::array()}});
    UserCurrency* u = UserCurrency::Ins();
    ASSERT_EQ(u->list.size(), 1u);
    ASSERT_NE(u->Get("Cash"), nullptr);
    EXPECT_EQ(u->Get("Cash")->Value(), 0.0);
    EXPECT_EQ(CurrencySetting::Ins()->currencies.size(), 1u) << "Init runs once";
    const int id = CurrencySetting::Ins()->Find("Cash")->id;
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 2147483647);
}

TEST_F(CurrencyTest, FreshBalancesStartAtInitValueAndNewCurrenciesJoinLater) {
    ASSERT_EQ(UserCurrency::Gold()->Value(), 30.0);
    // Passing true writes the record, so 30 + 70 = 100 is on disk before Restart throws the object
    // away.
    UserCurrency::Gold()->AddValue(70, true);
    Restart();
    UseAsset("CurrencySetting", {{"currencies",
                                  {{{"id", 11}, {"name", "Gold"}, {"initValue", 30}},
                                   {{"id", 14}, {"name", "Keys"}, {"initValue", 3}}}}});
    UserCurrency* u = UserCurrency::Ins();
    // A stored balance wins over initValue, so Gold stays at 100 and is not reset to 30. Keys has
    // no stored balance and starts at its initValue 3.
    EXPECT_EQ(u->Get("Gold")->Value(), 100.0);
    EXPECT_EQ(u->Get("Keys")->Value(), 3.0);
    EXPECT_NE(u->Get("Stars"), nullptr) << "balances of currencies no longer configured stay";
    EXPECT_EQ(u->Get("Stars")->Config(), nullptr);
    EXPECT_TRUE(Logged("\"Stars\" (id 12) is no longer configured"));
    EXPECT_EQ(u->Get("Nope"), nullptr);
}

TEST_F(CurrencyTest, SpendingBelowZeroStopsAtZeroNotifiesOnceThenWrites) {
    Currency* gold = UserCurrency::Gold();
    Recorder r;
    gold->Subscibe(&r);
    // Drops any call made by subscribing itself, so that later counts cover just the change under
    // test.
    r.calls.clear();
    double storedAtNotify = -1;
    // Reads the file from inside the notification, which reveals whether the write has happened by
    // then.
    r.onCall = [&] { storedAtNotify = ReadData("UserCurrency")["list"]["Gold"]["value"].get<double>(); };
    // The first-run file holds an empty list, so without this save the read in onCall would find
    // no number for Gold and throw.
    UserCurrency::Ins()->Save();

    // 30 - 50 would be -20 and is held at 0. The reported difference is the change that took
    // place, -30, not the -50 asked for.
    gold->AddValue(-50.0, true);
    EXPECT_EQ(gold->Value(), 0.0);
    EXPECT_EQ(gold->LastValue(), 30.0);
    EXPECT_EQ(gold->DiffFromLastValue(), -30.0);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0], std::vector<std::string>{"Gold"});
    EXPECT_EQ(storedAtNotify, 30.0) << "observers hear first, then the record is written";
    EXPECT_EQ(ReadData("UserCurrency")["list"]["Gold"]["value"], 0.0);
    // The recorder lives on this function's stack while the currency outlives it, so it has to be
    // removed before returning.
    gold->Unsubcribe(&r);
}

TEST_F(CurrencyTest, AddingWithoutSaveAndNotifyNeitherNotifiesNorWrites) {
    Currency* gold = UserCurrency::Gold();
    Recorder r;
    UserCurrency::Ins()->Subcribe(&r);
    r.calls.clear();
    gold->AddValue(10.0, false);
    EXPECT_EQ(gold->Value(), 40.0);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(ReadData("UserCurrency")["list"], Json::object()) << "still the first-run file";
    UserCurrency::Ins()->Unsubcribe(&r);
}

TEST_F(CurrencyTest, NamedSubscribersHearOnlyTheirCurrencyCatchAllHearsAll) {
    Recorder gold, all;
    UserCurrency::Gold()->Subscibe(&gold);
    UserCurrency::Ins()->Subcribe(&all);
    gold.calls.clear();
    all.calls.clear();
    UserCurrency::Ins()->Get("Stars")->AddValue(1.0, true);
    EXPECT_TRUE(gold.calls.empty());
    ASSERT_EQ(all.calls.size(), 1u);
    EXPECT_EQ(all.calls[0], std::vector<std::string>{"Stars"});
    UserCurrency::Ins()->Unsubcribe(&gold);
    UserCurrency::Ins()->Unsubcribe(&all);
}

TEST_F(CurrencyTest, BigCurrencyAddsPreciselyFloorsAtZeroAndStaysQuiet) {
    // Get returns the base type, and the cast also proves that the configured type text produced
    // the right class.
    auto* dust = dynamic_cast<BigCurrency*>(UserCurrency::Ins()->Get("Dust"));
    ASSERT_NE(dust, nullptr);
    Recorder r;
    UserCurrency::Ins()->Subcribe(&r);
    r.calls.clear();
    dust->AddValue(BigNumber("1e30"), true);
    // Together with the initValue 7 this makes 1e30 + 10, where the 10 would vanish in a double.
    dust->AddValue(3.0, true);
    // Big amounts pass through a double; the sum keeps digits a double would lose.
    EXPECT_EQ(dust->bigValue, BigNumber(1e30) + 10);
    EXPECT_EQ(dust->Value(), 7.0) << "the double field is not touched";
    EXPECT_TRUE(r.calls.empty());
    // 1e30 + 10 - 2e30 is negative, so the balance is floored at 0 here as well.
    dust->AddValue(-2e30, true);
    EXPECT_EQ(dust->ValueString(), "0");
    UserCurrency::Ins()->Unsubcribe(&r);
}

TEST_F(CurrencyTest, StoredBalancesAreReconciledWithTheConfiguration) {
    WriteData("UserCurrency", R"({"list": {"Gold": {"id": 11, "name": "Gold", "value": -25},
                                           "Stars": {"id": 999, "name": "Stars", "value": 8}}})");
    // A negative stored amount is repaired to 0; the initValue 30 is not granted again.
    EXPECT_EQ(UserCurrency::Gold()->Value(), 0.0);
    EXPECT_TRUE(Logged("balance of \"Gold\" was negative"));
    // The key in the file decides which currency a balance belongs to. The amount 8 is kept and
    // the id is corrected from 999 to 12.
    Currency* stars = UserCurrency::Ins()->Get("Stars");
    EXPECT_EQ(stars->Value(), 8.0);
    EXPECT_EQ(stars->id, 12) << "the configured id of the currency named by the key";
    EXPECT_EQ(stars->Name(), "Stars");
    EXPECT_TRUE(Logged("\"Stars\" was stored with id 999"));
}

}  // namespace

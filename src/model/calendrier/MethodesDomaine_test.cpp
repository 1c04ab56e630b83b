/*
 * Checks the week-set helpers: sets built from dates or from a bracketed list, written back as
 * week numbers or French dates, turned into date intervals and back, then compared and stored. Two
 * numberings meet here: planning weeks 1 to 52, counted from a first date passed to the call, and
 * ISO calendar weeks, which that same date ties to planning weeks. In the expected sets a negative
 * number closes a range opened by the number before it, so {3, -10} is weeks 3 to 10. The tests
 * share the first Monday constant and the locale the fixture sets before each of them.
 */
#include "model/calendrier/MethodesDomaine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "model/testing/DomainesTest.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/ListesValeurs.h"

namespace ks {
namespace {

using test::Semaines;

// Returns what the list holds after the reading, as a plain vector that the table of cases can
// compare.
std::vector<uint32_t> ListeSemainesLue(const QString& ATexte) {
  TypeListeCardinal liste;
  // A value no case expects: the reading must replace the list's content, even when it refuses the
  // text, or 99 would show up in the result.
  liste.Append(99);
  TMethodesDomaine::LireListeSemaines(ATexte, liste);
  return std::vector<uint32_t>(liste.begin(), liste.end());
}

// Monday 31 August 2015 is in ISO week 36; 2015 has 53 ISO weeks.
const TDateTime cLundi31Aout2015 = EncodeDate(2015, 8, 31);

// Texts for people are pinned to French.
class MethodesDomaine : public ::testing::Test {
 protected:
  void SetUp() override { DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France)); }
};

// Removal takes a first and a last week, both included; reversed bounds (5, 4) remove nothing
// instead of being swapped.
TEST_F(MethodesDomaine, SemainesSupprimeesEtPremieresSemaines) {
  TypeDomaine d = cDomaineComplet;
  TMethodesDomaine::SupprimerLesSemaines(5, 4, d);
  EXPECT_EQ(d, cDomaineComplet);
  // Weeks 3 to 50 go, which leaves the two weeks at each end of the year.
  TMethodesDomaine::SupprimerLesSemaines(3, 50, d);
  EXPECT_EQ(d, Semaines({1, 2, 51, 52}));

  // A gapped set shows that the count is of weeks present, not of week numbers: the first 3 of {2,
  // 4, 6, 8} end at week 6. A count beyond the set gives the whole set, and zero or less gives the
  // empty one.
  const TypeDomaine paires = Semaines({2, 4, 6, 8});
  EXPECT_EQ(TMethodesDomaine::PremieresSemaines(paires, 3), Semaines({2, 4, 6}));
  EXPECT_EQ(TMethodesDomaine::PremieresSemaines(paires, 10), paires);
  EXPECT_EQ(TMethodesDomaine::PremieresSemaines(paires, 0), cDomaineVide);
  EXPECT_EQ(TMethodesDomaine::PremieresSemaines(paires, -1), cDomaineVide);
  EXPECT_EQ(TMethodesDomaine::PremieresSemaines(cDomaineVide, 3), cDomaineVide);
  EXPECT_EQ(TMethodesDomaine::PremieresSemaines(cDomaineComplet, 52), cDomaineComplet);
}

// The week of a date is its whole number of weeks after the first date, plus one. A range with one
// end outside weeks 1 to 52 gives the empty set; it is not cut down to the part inside.
TEST_F(MethodesDomaine, SemainesDUneEtendueDeDates) {
  const TDateTime p = cLundi31Aout2015;
  const auto creer = [&](double debut, double fin) { return TMethodesDomaine::CreerDepuisDates(debut, fin, p); };
  EXPECT_EQ(creer(p - 10, p - 1), cDomaineVide);
  // Day 65.5 falls in week 10 (65 / 7 = 9, plus 1) and day 14 in week 3; the ends may come in
  // either order and their time of day does not count.
  EXPECT_EQ(creer(p + 7 * 9 + 2.5, p + 7 * 2), Semaines({3, -10})) << "weeks 10 and 3, swapped";
  EXPECT_EQ(creer(p, p + 0.99), Semaines({1}));
  // Day 363 is the last day of week 52; day 364 would already open week 53.
  EXPECT_EQ(creer(p + 7 * 51 + 6, p + 7 * 51 + 6), Semaines({52}));
  EXPECT_EQ(creer(p + 7 * 50, p + 7 * 52), cDomaineVide) << "week 53 lies outside the year";
  // The end lies in week 1, but the start is the day before the first date, so nothing is kept.
  EXPECT_EQ(creer(p - 1, p + 3), cDomaineVide);
}

TEST_F(MethodesDomaine, TexteDeListe) {
  // A range whose end is below its start wraps through week 53, so [50..2] gives six numbers. In a
  // chained range the shared bound is listed once: [1..3..5] has a single 3. A comma may trail but
  // not be doubled, and one malformed part empties the whole answer. Single numbers are not
  // bounded here, hence 0 and 60 pass.
  const struct {
    const char* Texte;
    std::vector<uint32_t> Attendu;
  } cas[] = {
      {"[3,5..7]", {3, 5, 6, 7}},
      {"[50..2]", {50, 51, 52, 53, 1, 2}},
      {" [ 1 , 2 ] ", {1, 2}},
      {"[7..7]", {7}},
      {"[1..3..5]", {1, 2, 3, 5}},
      {"[0,60]", {0, 60}},
      {"[]", {}},
      {"[1,]", {1}},
      {"[1,x]", {}},
      {"[1,,2]", {}},
      {"1,2", {}},
      {"[1]2]", {}},
      {"[", {}},
      // A range ends only within 1 to 53: any other is refused, never counted.
      {"[50..60]", {}},
      {"[60..2]", {}},
      {"[0..2]", {}},
      {"[-2147483648..5]", {}},
      {"[5..]", {}},
  };
  for (const auto& c : cas) EXPECT_EQ(ListeSemainesLue(QString::fromUtf8(c.Texte)), c.Attendu) << c.Texte;
}

// The list reader accepts numbers that are no planning week; the set drops them here. The flag
// chooses the numbering: false for planning weeks, true for calendar weeks located from the first
// date.
TEST_F(MethodesDomaine, SemainesDUnTexteDeListe) {
  const TDateTime p = cLundi31Aout2015;
  // The wrapped list also holds 53, which has no place in the set.
  EXPECT_EQ(TMethodesDomaine::CreerDepuisStrDomaine("[50..2]", false, p), Semaines({1, 2, 50, -52}));
  EXPECT_EQ(TMethodesDomaine::CreerDepuisStrDomaine("[0,53,60,5]", false, p), Semaines({5}));
  EXPECT_EQ(TMethodesDomaine::CreerDepuisStrDomaine("[1,x]", false, p), cDomaineVide);

  // Calendar numbering: ISO week 36 of 2015 is planning week 1, week 53 of
  // 2015 (from 28 December) week 18, week 2 of 2016 week 20.
  EXPECT_EQ(TMethodesDomaine::CreerDepuisStrDomaine("[36,2]", true, p), Semaines({1, 20}));
  // 28 December is 119 days after 31 August: 119 / 7 = 17, plus 1, gives week 18.
  EXPECT_EQ(TMethodesDomaine::CreerDepuisStrDomaine("[53]", true, p), Semaines({18}));
  EXPECT_EQ(TMethodesDomaine::CreerDepuisStrDomaine("[34,35]", true, p), Semaines({52})) << "the year after; week 35 of 2016 is week 53";
  // 2014 has no ISO week 53; numbers that name no week are skipped.
  EXPECT_EQ(TMethodesDomaine::CreerDepuisStrDomaine("[53,36,0,54]", true, EncodeDate(2014, 9, 1)), Semaines({1}));
  // A first date that is not a Monday: the weeks are those of its Mondays.
  const TDateTime mercredi = EncodeDate(2015, 9, 2);
  // The Monday of week 37 is 7 September, five days after the first date and so still in its
  // planning week 1.
  EXPECT_EQ(TMethodesDomaine::CreerDepuisStrDomaine("[36,37]", true, mercredi), Semaines({1}))
      << "the Monday of week 36 lies before the first date";
}

// Consecutive weeks are joined as a range and the others listed singly. With calendar numbers the
// order stays that of the planning, which is why 2 comes after 53.
TEST_F(MethodesDomaine, NumerosDeSemainesEnTexte) {
  const TDateTime p = cLundi31Aout2015;
  const TypeDomaine d = Semaines({1, -3, 18, 20});
  EXPECT_EQ(TMethodesDomaine::ToStrDomaine(d, false, p), "[1..3,18,20]");
  EXPECT_EQ(TMethodesDomaine::ToStrDomaine(d, true, p), "[36..38,53,2]");
  EXPECT_EQ(TMethodesDomaine::ToStrDomaine(cDomaineVide, true, p), "[]");
  EXPECT_EQ(TMethodesDomaine::ToStrSemaineDomaine(Semaines({3, -12}), p, false), "semaine 3 - 12");
  EXPECT_EQ(TMethodesDomaine::ToStrSemaineDomaine(Semaines({3}), p, false), "semaine 3");
  // Only the first and last weeks are named: the gap between weeks 1 and 20 does not show.
  EXPECT_EQ(TMethodesDomaine::ToStrSemaineDomaine(Semaines({1, 20}), p, true), "semaine 36 - 2");
}

// Week 1 begins on Monday 5 January 2015; days are 0-based from it.
TEST_F(MethodesDomaine, TexteDesDatesDUneEtendue) {
  const TDateTime base = EncodeDate(2015, 1, 5);
  // The format is a wording (duau, entrele, au, tiret) followed by a date pattern, read without
  // regard to case or outer blanks. A month or year common to both dates is written once, except
  // with tiret, which repeats the full date. When both dates are the same day a single date is
  // written. With fyy the year appears only if the two dates differ in year.
  const struct {
    TypeDomaine Domaine;
    // The first day applies to the first week of the set and the last day to its last week: weeks
    // 1 and 2 with days 0 and 4 run from 5 to 16 January. Weeks missing in between are ignored.
    int32_t JourDebut, JourFin;
    const char* Format;
    const char* Attendu;
  } cas[] = {
      {cDomaineVide, 0, 4, "duaudmmmmyyyy", "?"},
      {Semaines({1, 2}), 0, 4, "duaudmmmmyyyy", "du 5 au 16 janvier 2015"},
      {Semaines({1, 2}), 0, 4, "  DuAuDMMMMYYYY ", "du 5 au 16 janvier 2015"},
      {Semaines({1}), 2, 2, "duaudmmmmyyyy", "le 7 janvier 2015"},
      {Semaines({1}), 0, 4, "entreledmmmmyyyy", "entre le 5 et le 9 janvier 2015"},
      {Semaines({1}), 3, 3, "entreledmmmmyyyy", "le 8 janvier 2015"},
      {Semaines({1, 2}), 0, 4, "tiretddmmyy", "05/01/15 - 16/01/15"},
      {Semaines({1, 2}), 0, 4, "tiretdmmmmyyyy", "5 janvier 2015 - 16 janvier 2015"},
      {Semaines({1}), 1, 1, "tiretddmm", "06/01"},
      {Semaines({1, 5}), 0, 4, "audmmm", "5 janv. au 6 févr."},
      {Semaines({1, 2}), 0, 4, "duaudmmmmfyy", "du 5 au 16 janvier"},
      {Semaines({51, 52}), 0, 4, "duaudmmmmfyy", "du 21 décembre 15 au 1 janvier 16"},
      {Semaines({51, 52}), 0, 4, "duaudmmmmyyyy", "du 21 décembre 2015 au 1 janvier 2016"},
      {Semaines({1, 2}), 0, 4, "duaujjjjdmmmm", "du lundi 5 au vendredi 16 janvier"},
  };
  // The greatest date is passed before the least. Here they span the 52 weeks, so they cut none of
  // the cases.
  for (const auto& c : cas)
    EXPECT_EQ(TMethodesDomaine::ToStrDateDomaine(c.Domaine, c.JourDebut, QString::fromUtf8(c.Format), c.JourFin,
                                                 double(base) + 364, base, base),
              QString::fromUtf8(c.Attendu))
        << c.Format;

  // The dates are kept between the least and the greatest.
  EXPECT_EQ(TMethodesDomaine::ToStrDateDomaine(Semaines({1, 2}), 0, "duaudmmmmyyyy", 4, EncodeDate(2015, 1, 14),
                                               EncodeDate(2015, 1, 7) + 0.75, base),
            "du 7 au 14 janvier 2015");
}

// One text is written per run of consecutive weeks, where the single-range text would join weeks 1
// and 3.
TEST_F(MethodesDomaine, TextesDesDatesDesIntervalles) {
  const TDateTime base = EncodeDate(2015, 1, 5);
  // These variants count days from 1, so 1 to 5 is Monday to Friday; ToStrDatesDomaine counts from
  // 0 and takes 0 to 4 for the same days.
  EXPECT_EQ(TMethodesDomaineKS::ToStrDatesKS(Semaines({1, 3}), base, 1, 5, "duaudmmmm"),
            "du 5 au 9 janvier - du 19 au 23 janvier");
  EXPECT_EQ(TMethodesDomaine::ToStrDatesDomaine(Semaines({1, 3}), 0, "", "tiretddmm", 4, double(base) + 364, base,
                                                base),
            "05/01 - 09/01 19/01 - 23/01");
  // Without a run there is no text at all, unlike the "?" of the single-range form.
  EXPECT_EQ(TMethodesDomaineKS::ToStrDatesKS(cDomaineVide, base, 1, 5, "duaudmmmm"), "");
  EXPECT_EQ(TMethodesDomaineKS::ToStrDateKS(Semaines({2}), base, 3, 3, "duaudmmmmyyyy"), "le 14 janvier 2015");
  EXPECT_EQ(TMethodesDomaineKS::ToStrDateKS(Semaines({52}), base, 1, 7, "duaudmmmmyyyy"),
            "du 28 décembre 2015 au 3 janvier 2016");
}

TEST_F(MethodesDomaine, IntervallesDeDates) {
  // A first date on a Wednesday: the runs go from the Monday to the Sunday
  // of the calendar weeks of the first days of their weeks.
  const TDateTime mercredi = EncodeDate(2015, 9, 2);
  // Weeks 1 and 2 touch and give one interval. Week 5 starts on Wednesday 30 September, so its
  // interval begins on Monday 28 September.
  const TIntervalDatetimeDynArray intervalles =
      TMethodesDomaineKS::DomaineEnIntervallesDeDates(mercredi, Semaines({1, 2, 5}));
  const TIntervalDatetimeDynArray attendus = {
      {EncodeDate(2015, 8, 31), EncodeDate(2015, 9, 13)},
      {EncodeDate(2015, 9, 28), EncodeDate(2015, 10, 4)},
  };
  EXPECT_EQ(intervalles, attendus);
  EXPECT_TRUE(TMethodesDomaineKS::DomaineEnIntervallesDeDates(mercredi, cDomaineVide).empty());

  const TDateTime p = cLundi31Aout2015;
  // 1 to 10 September touches weeks 1 and 2, 1 October is day 31 and so week 5, and the 2014
  // interval lies before the first date and adds nothing.
  const TypeIntervalDateTime dates[] = {
      {EncodeDate(2015, 9, 1), EncodeDate(2015, 9, 10)},
      {EncodeDate(2015, 10, 1), EncodeDate(2015, 10, 1)},
      {EncodeDate(2014, 1, 1), EncodeDate(2014, 1, 2)},
  };
  EXPECT_EQ(TMethodesDomaineKS::IntervallesDeDatesEnDomaine(p, dates), Semaines({1, 2, 5}));
  // From a Monday, planning weeks and calendar weeks coincide, so the set comes back unchanged.
  EXPECT_EQ(TMethodesDomaineKS::IntervallesDeDatesEnDomaine(
                p, TMethodesDomaineKS::DomaineEnIntervallesDeDates(p, Semaines({1, 2, 7, -9, 52}))),
            Semaines({1, 2, 7, -9, 52}));
}

TEST_F(MethodesDomaine, MethodesDeValeur) {
  const TypeDomaine un = Semaines({1}), deux = Semaines({2});
  // Week n is bit n of the image: {1} is 2 and {2} is 4, so {1} comes first in mode 1 and last in
  // mode 0.
  EXPECT_EQ(TMethodesDomaine_::Comparer(un, deux, nullptr, 1), -1);
  EXPECT_EQ(TMethodesDomaine_::Comparer(un, deux, nullptr, 0), 1);
  EXPECT_EQ(TMethodesDomaine_::Comparer(deux, deux, nullptr, 0), 0);
  EXPECT_TRUE(TMethodesDomaine_::EstValeurNulle(cDomaineVide));
  EXPECT_FALSE(TMethodesDomaine_::EstValeurNulle(un));
  TypeDomaine d = un;
  TMethodesDomaine_::Vider(d, true);
  // The raw image is compared, so every bit must be cleared.
  EXPECT_EQ(d.Valeur(), 0u);

  test::Banc<TBinaryFormatter> banc;
  EXPECT_EQ(TMethodesDomaine_::Serialiser(Semaines({1, 52}), banc.formateur, TCustomFormatSerialisation::Class()),
            8);
  // Week 1 sets bit 1 of the first byte (02); week 52 is bit 4 of the seventh byte (52 = 6 * 8 +
  // 4), hence 10.
  EXPECT_EQ(banc.Hexa(), "02 00 00 00 00 00 10 00");
  banc.Relire();
  // d was emptied above, so the equality that follows can only come from the bytes read.
  EXPECT_EQ(TMethodesDomaine_::Deserialiser(d, banc.formateur, TCustomFormatSerialisation::Class()), 8);
  EXPECT_EQ(d, Semaines({1, 52}));

  const Ptr<IMetaInfo> meta = TMethodesDomaine_::Class().DeclarerMetaInfo();
  // Stops the test here on a null answer, since the next checks use it.
  ASSERT_TRUE(meta);
  EXPECT_EQ(Supports<ICacheGuid4>(meta)->GetGuid(), TGUID::Lire("{B4FD8BFA-4CC8-44D2-94F4-409DEE7B6160}"));
  // Taken before the lookup by name and held to the end of the test.
  TVerrouMetaInfo verrou;
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom("TypeDomaine"), meta);
}

}  // namespace
}  // namespace ks

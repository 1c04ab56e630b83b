/*
 * Holds sets of weeks as bits of a 64-bit value, week w at bit w, and turns them into text,
 * intervals, sort order and serialized form. Walks over a set mask the value with cMasque, then
 * take the lowest run of set bits and clear it until nothing is left, so weeks come out in
 * ascending order. The comparer, serializer and text classes are attached to TypeDomaine through
 * its record description and receive the record as an untyped pointer. A table of 52 weekly values
 * uses these sets as filters and can produce one from its values.
 */
#include "model/calendrier/Domaine.h"

#include <cstring>

#include "core/objects/Exception.h"
#include "core/text/Chaines.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_AVEC_DEFINIE(TypeDomaine,
                    (TAttributs{DefaultComparer::De<TComparerDomaine>(), DefaultSerializer::De<TSerializerDomaine>(),
                                DefaultStringRepr::De<TStringReprDomaine>()}),
                    FValeur)
KS_TYPE_RECORD_DEFINIE(TypeFixedArrayOfValeurHebdomadaire, FValeurs)

namespace {

// The 64-bit value of the week set at AContenu.
uint64_t ValeurDomaineEn(const void* AContenu) {
  // Copying the bytes asks nothing of the alignment or type behind the pointer; AContenu must only
  // point to 8 readable bytes.
  uint64_t v;
  std::memcpy(&v, AContenu, sizeof v);
  return v;
}

// A week number of the text form: an integer 1..52.
bool LireSemaineTexte(const QString& ATexte, int32_t& ASemaine) {
  int32_t n = 0;
  // ASemaine is written only on success, so a refused text leaves the caller's variable as it was.
  if (!TryStrToInt(ATexte, n) || n < 1 || n > 52) return false;
  ASemaine = n;
  return true;
}

}  // namespace

// Weeks 1, 2, 3 and 7 give "[1..3,7]": the lowest set bit is 1, three ones follow from there, so
// the run ends at 1 + 3 - 1 = 3; it is cleared and week 7 remains, written alone. An empty set
// gives "[]".
QString TypeDomaine::ToString() const {
  QString texte;
  uint64_t reste = Valeur() & cMasque;
  while (reste != 0) {
    const int debut = std::countr_zero(reste);
    const int fin = debut + std::countr_one(reste >> debut) - 1;
    if (!texte.isEmpty()) texte += u',';
    texte += QString::number(debut);
    if (fin > debut) texte += QStringLiteral("..") + QString::number(fin);
    reste &= ~MasqueIntervalle(debut, fin);
  }
  return u'[' + texte + u']';
}

// Reads the form ToString writes; "[]" is valid and gives the empty set. The old content is lost
// even on failure, and the weeks read before a bad element stay: "[1,60]" returns false with week
// 1 in the set. Callers must test the result before using the set.
bool TypeDomaine::FromString(const QString& AChaine) {
  Vider();
  if (AChaine.size() < 2 || !AChaine.startsWith(u'[') || !AChaine.endsWith(u']')) return false;
  QString reste = AChaine.mid(1, AChaine.size() - 2);
  while (!reste.isEmpty()) {
    // Takes the next element off the front of reste; the loop ends because reste gets shorter on
    // each turn.
    const QString element = ExtraireJusquACaractere(reste, u',');
    const qsizetype points = element.indexOf(QStringLiteral(".."));
    if (points >= 0) {
      int32_t debut = 0, fin = 0;
      if (!LireSemaineTexte(element.left(points), debut) || !LireSemaineTexte(element.mid(points + 2), fin))
        return false;
      AjouterIntervalle(debut, fin);
    } else {
      int32_t semaine = 0;
      if (!LireSemaineTexte(element, semaine)) return false;
      AjouterSemaine(semaine);
    }
  }
  return true;
}

// Gives the lowest run of consecutive weeks, and whether that run is the whole set: weeks 3, 4, 5
// give 3, 5, true; weeks 3, 4, 9 give 3, 4, false.
void PremierIntervalleDuDomaine(const TypeDomaine& ADomaine, uint32_t& ASemaineDebut, uint32_t& ASemaineFin,
                                bool& AEstUnIntervalle) {
  const uint64_t v = ADomaine.Valeur() & TypeDomaine::cMasque;
  // Zero must leave here: countr_zero would return 64, and shifting a 64-bit value by 64 is
  // undefined. The bounds 0 and 0 name no week.
  if (v == 0) {
    ASemaineDebut = ASemaineFin = 0;
    AEstUnIntervalle = false;
    return;
  }
  const int debut = std::countr_zero(v);
  const int fin = debut + std::countr_one(v >> debut) - 1;
  ASemaineDebut = uint32_t(debut);
  ASemaineFin = uint32_t(fin);
  AEstUnIntervalle = v == TypeDomaine::MasqueIntervalle(debut, fin);
}

void PremierIntervalleDuDomaine(const TypeDomaine& ADomaine, uint32_t& ASemaineDebut, uint32_t& ASemaineFin) {
  bool intervalle;
  PremierIntervalleDuDomaine(ADomaine, ASemaineDebut, ASemaineFin, intervalle);
}

// Splits the set into one domain per run, in ascending order: weeks 1, 2, 3, 7 give {1, 2, 3} then
// {7}. An empty set gives an empty array. Each run is removed from the working copy before the
// next search, and ADomaine is unchanged.
TDomaineDynArray IntervallesDuDomaine(const TypeDomaine& ADomaine) {
  TDomaineDynArray intervalles;
  TypeDomaine reste = ADomaine;
  while (!reste.EstVide()) {
    uint32_t debut, fin;
    PremierIntervalleDuDomaine(reste, debut, fin);
    TypeDomaine intervalle;
    intervalle.AjouterIntervalle(int32_t(debut), int32_t(fin));
    intervalles.push_back(intervalle);
    reste.EnleverDomaine(intervalle);
  }
  return intervalles;
}

// ---------------------------------------------------------------------------

int32_t TComparerDomaine::ComparerDomaines(const void* A, const void* B) {
  // Sets are ordered by their masked value, so the highest week that differs decides: {5} (32)
  // comes after {1, 2, 3, 4} (30). The values are compared, not subtracted, because a 64-bit
  // difference may not fit the 32-bit result.
  const int64_t a = int64_t(ValeurDomaineEn(A) & TypeDomaine::cMasque);
  const int64_t b = int64_t(ValeurDomaineEn(B) & TypeDomaine::cMasque);
  return a < b ? -1 : (a > b ? 1 : 0);
}

int32_t TSerializerDomaine::SerialiserDomaine(TypeModeSerialisation AMode, void* AContenu,
                                              IFormatterTypesSimples* AFormateur) {
  auto* domaine = static_cast<TypeDomaine*>(AContenu);
  if (AMode == TypeModeSerialisation::mSerialise) return AFormateur->EcrireInt64(int64_t(domaine->Valeur()));
  int64_t lu = 0;
  const int32_t resultat = AFormateur->LireInt64(lu);
  // A negative result means the read failed; the domain then keeps its previous value.
  if (resultat >= 0) *domaine = TypeDomaine::DepuisValeur(uint64_t(lu));
  return resultat;
}

QString TStringReprDomaine::ToStringRepr(const void* AContenu) const {
  return static_cast<const TypeDomaine*>(AContenu)->ToString();
}

// ---------------------------------------------------------------------------

TypeDomaine TMethodesIntegerParSemaine::DomaineDepassantSeuil(const TypeIntegerParSemaine& AValeurs, int32_t ASeuil,
                                                              const TypeDomaine& ADomaine) {
  // Every week compared, without a branch (the values fall either way at
  // random), then kept to ADomaine.
  uint64_t auDessus = 0;
  // Entry w holds week w + 1, hence the shift. The comparison is strict, so a value equal to
  // ASeuil is left out. It is widened to 64 bits before shifting, since week 52 would not fit in
  // an int.
  for (int32_t w = 0; w < 52; ++w) auDessus |= uint64_t(AValeurs[w] > ASeuil) << (w + 1);
  return TypeDomaine::DepuisValeur(auDessus & ADomaine.Valeur());
}

namespace {
void VerifierSemaineTableau(int32_t ASemaine) {
  // One unsigned comparison checks both ends: week 0 becomes 4294967295 and is refused just like
  // week 53.
  if (uint32_t(ASemaine - 1) >= 52u) throw ERangeError::VerificationEtendue();
}
}  // namespace

void TypeFixedArrayOfValeurHebdomadaire::Vider() { *this = TypeFixedArrayOfValeurHebdomadaire(); }

int32_t TypeFixedArrayOfValeurHebdomadaire::GetValeur(int32_t ASemaine) const {
  VerifierSemaineTableau(ASemaine);
  return FValeurs[ASemaine - 1];
}

void TypeFixedArrayOfValeurHebdomadaire::SetValeur(int32_t ASemaine, int32_t AValeur) {
  VerifierSemaineTableau(ASemaine);
  FValeurs[ASemaine - 1] = AValeur;
}

// Weeks outside the filter do not keep their old values, because the table is cleared first.
void TypeFixedArrayOfValeurHebdomadaire::Remplir(int32_t AValeur, const TypeDomaine& ADomaineFiltre) {
  Vider();
  uint64_t reste = ADomaineFiltre.Valeur() & TypeDomaine::cMasque;
  while (reste != 0) {
    // There is no range check here as in SetValeur: the mask must leave only bits 1 to 52, or the
    // index would fall outside the table.
    FValeurs[std::countr_zero(reste) - 1] = AValeur;
    // Clears the lowest set bit: 1100 & 1011 = 1000 in binary. The loop runs once per week in the
    // filter.
    reste &= reste - 1;
  }
}

TypeDomaine TypeFixedArrayOfValeurHebdomadaire::DomaineValeursPositives(const TypeDomaine& ADomaineFiltre) const {
  // The threshold 0 is exclusive, so weeks with a zero value are left out along with the negative
  // ones.
  return TMethodesIntegerParSemaine::DomaineDepassantSeuil(FValeurs, 0, ADomaineFiltre);
}

}  // namespace ks

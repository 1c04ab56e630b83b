/*
 * Keeps up to 24 sequence labels with four visibility flags each, in arrays indexed by sequence.
 * Getters and setters reach a slot through one checked index, and replay finds the setter and
 * argument names from the recorded number before calling that same setter. Defaults, visible lists
 * and SQL rows cover just the sequences of the day, whose number is read from the time parameters
 * at each call, so slots beyond it keep their content unseen. The serialised image holds all 24.
 */
#include "model/parametres/ParametresKS_LibelleSequence.h"

#include <algorithm>

#include "model/parametres/ParametresKS_Temps.h"

namespace ks {

namespace {

// The value names of the four flags, in setter order.
const QString& NomVisibiliteSequence(int AGenre) {
  static const QString noms[] = {QStringLiteral("VisibleEcranZol"), QStringLiteral("VisibleImpressionZol"),
                                 QStringLiteral("VisibleEcranPlanning"), QStringLiteral("VisibleImpressionPlanning")};
  return noms[AGenre];
}

}  // namespace

// Check and conversion go together, so the callers cannot index an array with an unchecked
// sequence. The check raises before any change is made.
std::size_t TParametresLibelleSequence_::RangSequence(int64_t AHeure) {
  VerifierIndiceParametre(AHeure, 0, cNombreSequencesLibelle - 1, QStringLiteral("AHeure"));
  return std::size_t(AHeure);
}

QString TParametresLibelleSequence_::GetHoraire(int32_t AHeure) { return FHoraire[RangSequence(AHeure)]; }

bool TParametresLibelleSequence_::Visible(int AGenre, int32_t AHeure) {
  return FVisible[std::size_t(AGenre)][RangSequence(AHeure)];
}

void TParametresLibelleSequence_::SetHoraire(int32_t AHeure, const QString& AHoraire) {
  ModifierParametre<TParametreString>(FHoraire[RangSequence(AHeure)], AHoraire,
                                      {cSetHoraire, QStringLiteral("AHoraire"), {}},
                                      {TParametreInteger::Creer(AHeure, QStringLiteral("AHeureHoraire"))});
}

// Flag 3 of sequence 5 is recorded as setter 4, with AVisibleImpressionPlanning for the value and
// AHeureVisibleImpressionPlanning = 5 for the selector. AGenre itself is not checked and must lie
// in 0..3.
void TParametresLibelleSequence_::SetVisible(int AGenre, int32_t AHeure, bool AValeur) {
  const QString& nom = NomVisibiliteSequence(AGenre);
  ModifierParametre<TParametreBooleen>(
      FVisible[std::size_t(AGenre)][RangSequence(AHeure)], AValeur,
      {uint32_t(cSetVisibleEcranZol + AGenre), QStringLiteral("A") + nom, {}},
      {TParametreInteger::Creer(AHeure, NomArgumentSelecteur(QStringLiteral("AHeure"), nom))});
}

// Writes 24 strings, then 4 x 24 Booleans. Deserialiser must keep the same nesting, flag outside
// and sequence inside.
void TParametresLibelleSequence_::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  for (const QString& horaire : FHoraire) TMethodesString::Serialiser(horaire, AFormateur, AFormat);
  for (const auto& genre : FVisible)
    for (bool visible : genre) TMethodesBooleen::Serialiser(visible, AFormateur, AFormat);
}

void TParametresLibelleSequence_::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  for (QString& horaire : FHoraire) TMethodesString::Deserialiser(horaire, AFormateur, AFormat);
  for (auto& genre : FVisible)
    for (bool& visible : genre) TMethodesBooleen::Deserialiser(visible, AFormateur, AFormat);
}

void TParametresLibelleSequence_::AppliquerParametreModifie(uint32_t ANumeroSetter,
                                                            const TDictionnaireParametres& AParametres) {
  // Numbers past the last setter are ignored; testing them first keeps the name lookup within its
  // four entries.
  if (ANumeroSetter >= cNombreSettersLibelleSequence) return;
  const QString nom = ANumeroSetter == cSetHoraire ? QStringLiteral("Horaire")
                                                   : NomVisibiliteSequence(int(ANumeroSetter) - 1);
  // The index needs no check here: both setters pass it through RangSequence, and no narrowing
  // cast comes before that.
  const int32_t heure = AParametres.GetInteger(NomArgumentSelecteur(QStringLiteral("AHeure"), nom));
  if (ANumeroSetter == cSetHoraire)
    SetHoraire(heure, AParametres.GetString(QStringLiteral("AHoraire")));
  else
    SetVisible(int(ANumeroSetter) - 1, heure, AParametres.GetBooleen(QStringLiteral("A") + nom));
}

// --- the product's set ----------------------------------------------------------------

TParametresLibelleSequence::TParametresLibelleSequence(TParametresTemps& ATemps) : FTemps(ATemps) {}

// A negative count becomes 0, which gives no default, no list entry and no row; a count of 30
// becomes 24.
int32_t TParametresLibelleSequence::SequencesDuJour() const {
  return std::clamp(FTemps.GetNbSequencesParJour(), 0, cNombreSequencesLibelle);
}

void TParametresLibelleSequence::InitialiserValeursParDefaut() {
  for (int32_t i = 0; i < SequencesDuJour(); ++i) {
    // Labels count from 1 while slots count from 0: in a day of 10 sequences, slot 0 gets "1" and
    // slot 9 gets "10", and slots 10 to 23 are not touched.
    FHoraire[std::size_t(i)] = QString::number(i + 1);
    for (auto& genre : FVisible) genre[std::size_t(i)] = true;
  }
}

std::vector<int32_t> TParametresLibelleSequence::SequencesVisibles(int AGenre) {
  std::vector<int32_t> sequences;
  // The result holds slot numbers from 0, not the label numbers from 1.
  for (int32_t i = 0; i < SequencesDuJour(); ++i)
    if (FVisible[std::size_t(AGenre)][std::size_t(i)]) sequences.push_back(i);
  return sequences;
}

std::vector<int32_t> TParametresLibelleSequence::ListeSequencesVisiblesEcranZol() { return SequencesVisibles(0); }
std::vector<int32_t> TParametresLibelleSequence::ListeSequencesVisiblesEcranPlanning() { return SequencesVisibles(2); }

// Fills the list of six columns on the first call only. The readers capture this and fetch the
// current values each time they run.
const std::vector<TColonneParametreSQL>& TParametresLibelleSequence::ColonnesSQL() {
  if (FColonnesSQL.empty()) {
    FColonnesSQL = {
        ColonneIntegerSQL(QStringLiteral("H_NUMEROSEQUENCE"), [](int32_t ALigne) { return ALigne - 1; }),
        ColonneChaineSQL(QStringLiteral("H_SEQUENCE"), 6,
                         [this](int32_t ALigne) { return FHoraire[std::size_t(ALigne - 1)]; }),
    };
    // Position in this table is the flag number captured below, so reordering the names would put
    // a flag under another flag's column.
    static const char* const noms[] = {"H_SEQUENCE_VISIBLEECRAN", "H_SEQUENCE_VISIBLEIMPR",
                                       "H_SEQUENCE_VISIBLEECRANPLAN", "H_SEQUENCE_VISIBLEIMPRPLAN"};
    for (int genre = 0; genre < cNombreVisibilites; ++genre)
      FColonnesSQL.push_back(ColonneBooleenSQL(QLatin1String(noms[genre]), [this, genre](int32_t ALigne) {
        return FVisible[std::size_t(genre)][std::size_t(ALigne - 1)];
      }));
  }
  return FColonnesSQL;
}

bool TParametresLibelleSequence::DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable* AStructure) {
  return DeclarerColonnesSQL(AStructure, QStringLiteral("KAL_PARAM_BASES_LIBELSEQ"), ColonnesSQL());
}

void TParametresLibelleSequence::RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) {
  // Protects the ALigne - 1 indexing of the columns: with 10 sequences, rows 1 to 10 read slots 0
  // to 9 and others fill nothing.
  if (ALigne < 1 || ALigne > SequencesDuJour()) return;
  RemplirColonnesSQL(ADictionnaire, ALigne, ColonnesSQL());
}

KS_CLASSE_DEFINIE(TParametresLibelleSequence_)
KS_CLASSE_DEFINIE(TParametresLibelleSequence)

}  // namespace ks

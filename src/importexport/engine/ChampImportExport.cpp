/*
 * Builds the tree of import and export fields and checks which of its values are required. A
 * composite owns its sub-fields and each sub-field points back to it, so paths and checks can go
 * both ways. A group with a directly required sub-field needs all its required ones; a group
 * without one, when it is itself required, needs at least one sub-field filled. Failures go to a
 * handler, while the boolean result carries the verdict. All fields share one set of format
 * settings, made on first use and dropped at finalisation.
 */
#include "importexport/engine/ChampImportExport.h"

#include <cassert>
#include <utility>

#include "core/text/Collation.h"
#include "core/text/ReglagesRegionaux.h"

namespace ks {

KS_CHAINE_RESSOURCE(ChampImportExport, ChampExportVide, "*DEBUG* Champ d'export vide : \"%s\"")

// ---------------------------------------------------------------------------
// Options

void TOptionsFormatImportExport::LireOptions(TProprietes&) {}
void TOptionsFormatImportExport::EcrireOptions(TProprietes&) {}

// ---------------------------------------------------------------------------
// Exceptions

EWrappeurExceptionChampImportExport::EWrappeurExceptionChampImportExport(const QString& AChampSource,
                                                                         const Exception& AException)
    : EExceptionImportExport(AException.Message()),
      FChampSource(AChampSource),
      FClasseEnveloppee(AException.ClassName()) {}

EChampExportVide::EChampExportVide(const QString& AChampSource)
    : EExceptionImportExport(Format(ChampImportExport_RS_ChampExportVide(), AChampSource)),
      FChampSource(AChampSource) {}

// ---------------------------------------------------------------------------
// Fields

namespace {

// An empty handler makes the report silent; the recursive checks use this to keep nested failures
// to themselves.
void SignalerChamp(const TypeHandlerImportExport& AHandler, TypeCodeValidationImportExport ACode, TObject* ASender,
                   int32_t ANumeroTuple, const QStringList& AListeChamps = {}) {
  if (AHandler) AHandler(ACode, ASender, nullptr, ANumeroTuple, AListeChamps);
}

// The holder stays null until FormatSettings fills it, and Finaliser empties it again; go through
// FormatSettings before dereferencing it.
std::unique_ptr<TFormatSettings>& ReglagesChampsPartages() {
  static std::unique_ptr<TFormatSettings> reglages;
  return reglages;
}

}  // namespace

TChampImportExport::TChampImportExport(const QString& ANom, bool AObligatoire)
    : FNom(ANom), FEstObligatoire(AObligatoire) {}

TChampImportExport::TChampImportExport(const QString& ANom, bool AObligatoire, TSousChampsImportExport ASousChamps)
    : FNom(ANom), FEstObligatoire(AObligatoire) {
  // Null entries are skipped here because AdopterSousChamp dereferences what it is given.
  for (auto& sousChamp : ASousChamps)
    if (sousChamp) AdopterSousChamp(std::move(sousChamp));
}

TChampImportExport::~TChampImportExport() = default;

// A field class that does not override this counts as filled, so it passes every check of required
// values.
bool TChampImportExport::ValeurEstRenseignee() const { return true; }

void TChampImportExport::Initialiser(const TOptionsFormatImportExport& AFormat) {
  for (const auto& sousChamp : FSousChamps) sousChamp->Initialiser(AFormat);
}

void TChampImportExport::InitialiserValeur() {
  for (const auto& sousChamp : FSousChamps) sousChamp->InitialiserValeur();
}

bool TChampImportExport::AutoriseAssociationMultiple() const { return false; }

bool TChampImportExport::EstCompositeRemplacable() const { return false; }

// The path runs from the root down: C inside B inside A gives "A~B~C". GetSousChamp reads the same
// separator, but relative to the field it is called on, so A finds C with "B~C".
QString TChampImportExport::GetPath() const {
  return FPereComposite ? FPereComposite->GetPath() + u'~' + FNom : FNom;
}

// This answer selects the rule of the group: true means that the required sub-fields all count,
// false that one filled sub-field can be enough. Making a sub-field required therefore changes how
// its siblings are judged.
bool TChampImportExport::AUnFilsDirectObligatoire() const {
  for (const auto& sousChamp : FSousChamps)
    if (sousChamp->EstObligatoire()) return true;
  return false;
}

bool TChampImportExport::EstDirectementObligatoire() const {
  return !EstComposite() && FEstObligatoire && (!FPereComposite || FPereComposite->EstObligatoire());
}

TListeChampsImportExport TChampImportExport::GetListeSousChamps() const {
  TListeChampsImportExport liste;
  liste.reserve(FSousChamps.size());
  for (const auto& sousChamp : FSousChamps) liste.push_back(sousChamp.get());
  return liste;
}

// An empty path answers the field itself. Among sub-fields whose names compare equal the last one
// added wins, as the inner loop runs to its end.
TChampImportExport* TChampImportExport::GetSousChamp(const QString& ASousNoms) const {
  TChampImportExport* courant = const_cast<TChampImportExport*>(this);
  if (ASousNoms.isEmpty()) return courant;
  const QStringList noms = LireTexteDelimite(ASousNoms, {u'~', u'"', false});
  for (const QString& nom : noms) {
    TChampImportExport* trouve = nullptr;
    for (const auto& sousChamp : courant->FSousChamps)
      if (ComparerTextes(sousChamp->FNom, nom) == 0) trouve = sousChamp.get();
    if (!trouve) return nullptr;
    courant = trouve;
  }
  return courant;
}

// The back pointer does not own; it stays valid because the parent holds the sub-field by
// unique_ptr.
void TChampImportExport::AdopterSousChamp(std::unique_ptr<TChampImportExport> ASousChamp) {
  assert(!ASousChamp->FPereComposite);
  ASousChamp->FPereComposite = this;
  FSousChamps.push_back(std::move(ASousChamp));
}

TChampImportExport* TChampImportExport::AddSousChamp(std::unique_ptr<TChampImportExport> ASousChamp) {
  TChampImportExport* champ = ASousChamp.get();
  AdopterSousChamp(std::move(ASousChamp));
  return champ;
}

// Appends the whole tree that holds ASousChamp, not that field alone. On success ARacine is left
// null; on false it still owns the tree and nothing has changed.
bool TChampImportExport::AddSousChamp(TChampImportExport* ASousChamp, std::unique_ptr<TChampImportExport>& ARacine) {
  TChampImportExport* champ = ASousChamp;
  // Climbs to the root and refuses when this field already has a sub-field named like one of the
  // ancestors met: for C inside B inside A, an existing A or B refuses. The name of ASousChamp
  // itself is not compared.
  while (TChampImportExport* pere = champ->FPereComposite) {
    for (const auto& sousChamp : FSousChamps)
      if (sousChamp->FNom == pere->FNom) return false;
    champ = pere;
  }
  // A tree is never put inside itself: the root appended may not hold this field.
  for (const TChampImportExport* c = this; c; c = c->FPereComposite)
    if (c == champ) return false;
  assert(champ == ARacine.get());
  if (champ != ARacine.get()) return false;
  AdopterSousChamp(std::move(ARacine));
  return true;
}

// Destroys the whole subtree, so pointers obtained from GetSousChamp, GetListeSousChamps or
// AddSousChamp for these fields dangle afterwards.
void TChampImportExport::DeleteTousLesSousChamps() { FSousChamps.clear(); }

const TFormatSettings& TChampImportExport::FormatSettings() {
  std::unique_ptr<TFormatSettings>& reglages = ReglagesChampsPartages();
  if (!reglages) {
    reglages = std::make_unique<TFormatSettings>(FormatSettingsUtilisateur());
    // Registered with each creation, so settings made again after a finalisation are released too.
    TClasseFinalisable::EnregistrerFinalisation(TReglagesChampsImportExport::Class());
  }
  return *reglages;
}

// The new settings are assigned into the existing object, so references already obtained from
// FormatSettings stay valid and see the change.
void TChampImportExport::SetLocaleMode(const QLocale& ALocale) {
  TFormatSettings nouveaux = FormatSettingsDeLocale(ALocale);
  FormatSettings();  // made and registered on first use
  *ReglagesChampsPartages() = std::move(nouveaux);
}

void TChampImportExport::DefinirFormatSettings(const TFormatSettings& AReglages) {
  FormatSettings();  // made and registered on first use
  *ReglagesChampsPartages() = AReglages;
}

bool TChampImportExport::ObligationsValidees(TChampImportExport& AChamp,
                                             const std::function<bool(const TChampImportExport&)>& APredicat,
                                             const TypeHandlerImportExport& AHandler) {
  if (AChamp.EstComposite()) {
    if (!AChamp.FEstObligatoire) {
      const TChampImportExport* pere = AChamp.FPereComposite;
      // An optional composite passes unseen, except inside a group without a required sub-field:
      // there it goes on to be judged by its content, or an empty one would satisfy the group.
      if (!pere || pere->AUnFilsDirectObligatoire()) return true;
    }
    if (AChamp.AUnFilsDirectObligatoire()) {
      // Every sub-field is walked, each failure reported on its own.
      bool valide = true;
      for (const auto& sousChamp : AChamp.FSousChamps) {
        // The empty handler keeps deeper failures silent, so one report is made for each direct
        // sub-field that fails.
        if (ObligationsValidees(*sousChamp, APredicat, {})) continue;
        SignalerChamp(AHandler, CIE_ChampObligatoireAbsent, sousChamp.get(), 0);
        valide = false;
      }
      return valide;
    }
    // An at-least-one-of group: the first sub-field that passes is enough.
    for (const auto& sousChamp : AChamp.FSousChamps) {
      // The predicate is asked directly for a simple field: through ObligationsValidees an
      // optional field would pass even when empty, and the group would never fail.
      const bool passe = sousChamp->EstComposite() ? ObligationsValidees(*sousChamp, APredicat, {})
                                                   : APredicat(*sousChamp);
      if (passe) return true;
    }
    SignalerChamp(AHandler, CIE_ChampObligatoireAbsent, &AChamp, 0);
    return false;
  }
  if (!AChamp.FEstObligatoire || APredicat(AChamp)) return true;
  SignalerChamp(AHandler, CIE_ChampObligatoireAbsent, &AChamp, 0);
  return false;
}

bool TChampImportExport::ObligationsValeursValidees(const TypeHandlerImportExport& AHandlerErreur) {
  return ObligationsValidees(
      *this, [](const TChampImportExport& AChamp) { return AChamp.ValeurEstRenseignee(); }, AHandlerErreur);
}

// Appends to AManquants without clearing it. The list may hold paths even when the answer is true:
// in a required group of optional A and B with only B filled, A is noted before B passes. Judge by
// the result, not by the list.
bool TChampImportExport::ValeursObligatoiresPresentes(const TChampImportExport& AChamp, QStringList& AManquants) {
  if (AChamp.EstComposite()) {
    if (AChamp.AUnFilsDirectObligatoire()) {
      // Every required sub-field, so that the list names every miss.
      bool presentes = true;
      for (const auto& sousChamp : AChamp.FSousChamps)
        if (sousChamp->FEstObligatoire && !ValeursObligatoiresPresentes(*sousChamp, AManquants)) presentes = false;
      return presentes;
    }
    if (!AChamp.FEstObligatoire) return true;
    for (const auto& sousChamp : AChamp.FSousChamps)
      if (ValeursObligatoiresPresentes(*sousChamp, AManquants)) return true;
    return false;
  }
  const TChampImportExport* pere = AChamp.FPereComposite;
  // An optional field still needs a value here when its group has no required sub-field, since it
  // is then a candidate for the one value the group needs.
  if (!AChamp.FEstObligatoire && !(pere && !pere->AUnFilsDirectObligatoire())) return true;
  if (AChamp.ValeurEstRenseignee()) return true;
  AManquants.append(AChamp.GetPath());
  return false;
}

// Meant for a simple field inside a group; composites and fields without a parent pass at once.
bool TChampImportExport::VerificationDependances(const TypeHandlerImportExport& AHandlerErreur, int32_t ANumTuple) {
  if (EstComposite() || !FPereComposite) return true;
  const TChampImportExport& groupe = *FPereComposite;
  QStringList manquants;
  bool resultat = true;
  const bool renseigne = ValeurEstRenseignee();
  if (!groupe.FEstObligatoire || groupe.AUnFilsDirectObligatoire()) {
    if (groupe.AUnFilsDirectObligatoire()) {
      // Only a field given asks for its siblings: an optional field left
      // empty says nothing of its group (an optional group left empty is no
      // error).
      if (renseigne && !ValeursObligatoiresPresentes(groupe, manquants)) {
        SignalerChamp(AHandlerErreur, CIE_ChampsDuGroupeManquants, this, ANumTuple, manquants);
        resultat = false;
      }
      if (FEstObligatoire && !renseigne && groupe.FEstObligatoire) {
        SignalerChamp(AHandlerErreur, CIE_ChampVideDansGroupe, this, ANumTuple);
        resultat = false;
      }
    }
  } else {
    // The group is searched only when this field is empty, since its own value already satisfies
    // the group.
    resultat = renseigne || ValeursObligatoiresPresentes(groupe, manquants);
    if (!resultat) SignalerChamp(AHandlerErreur, CIE_ChampVideDansGroupe, this, ANumTuple);
  }
  // The groups above: each one's verdict is the result from then on.
  const TChampImportExport* sommet = &groupe;
  // The list of misses is kept from level to level, so a path found missing in the group can
  // appear again in an ancestor's report.
  for (const TChampImportExport* ancetre = groupe.FPereComposite; ancetre; ancetre = ancetre->FPereComposite) {
    resultat = ValeursObligatoiresPresentes(*ancetre, manquants);
    if (!resultat) SignalerChamp(AHandlerErreur, CIE_ChampsDuGroupeManquants, this, ANumTuple, manquants);
    sommet = ancetre;
  }
  // By now sommet is the root of the tree. A failure that still stands under a required root gets
  // this report on top of the earlier one.
  if (!resultat && sommet->FEstObligatoire) SignalerChamp(AHandlerErreur, CIE_ChampObligatoireAbsent, this, ANumTuple);
  return resultat;
}

TChampExport::TChampExport(const QString& ANom, const QString& ANomColonne, bool AObligatoire)
    : TChampImportExport(ANom, AObligatoire), FNomColonne(ANomColonne) {}

TChampExport::TChampExport(const QString& ANom, const QString& ANomColonne, bool AObligatoire,
                           TSousChampsImportExport ASousChamps)
    : TChampImportExport(ANom, AObligatoire, std::move(ASousChamps)), FNomColonne(ANomColonne) {}

// The base leaves the QVariant as it was received.
void TChampExport::GetAs(QVariant&, const TOptionsFormatImportExport&) {}

QString TChampExport::GetNomColonne() const { return FNomColonne; }

// References obtained from FormatSettings end here; a later call makes fresh settings from the
// user's, without any locale set before.
void TReglagesChampsImportExport::Finaliser() { ReglagesChampsPartages().reset(); }

KS_CLASSE_DEFINIE(TOptionsFormatImportExport)
KS_CLASSE_DEFINIE(EExceptionImportExport)
KS_CLASSE_DEFINIE(EWrappeurExceptionChampImportExport)
KS_CLASSE_DEFINIE(EChampExportVide)
KS_CLASSE_DEFINIE(TChampImportExport)
KS_CLASSE_DEFINIE(TChampImport)
KS_CLASSE_DEFINIE(TChampExport)
KS_CLASSE_DEFINIE(TReglagesChampsImportExport)

}  // namespace ks

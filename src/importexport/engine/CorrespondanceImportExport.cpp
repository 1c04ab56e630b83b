/*
 * Holds the mapping between the columns of a file and the fields of an import or export, as one
 * list of entries, each a key and a field. An import keeps the list sorted by source column and
 * passes incoming values to the associated fields; it also works out which fields are required and
 * which are missing. An export keeps the order in which fields were added, since that is the order
 * of the columns. Before tuples are read, InitialiserArbre prepares the fields and may replace
 * composites by their sub-fields; names and values are then drawn one by one through a shared
 * cursor.
 */
#include "importexport/engine/CorrespondanceImportExport.h"

#include "core/containers/Dichotomie.h"
#include "core/options/Proprietes.h"
#include "core/text/Collation.h"

namespace ks {

// ---------------------------------------------------------------------------
// Common

int32_t TCorrespondanceImportExport::IndexDe(const QString& ACle) const {
  // The binary search is right only while the list stays in ComparerTextes order, so insertion and
  // search must use the same comparison.
  if (FTriee) {
    int32_t position = 0;
    const bool trouve = Dichotomie(
        0, NbEntrees(), [&](int32_t i) { return ComparerTextes(FListe[std::size_t(i)].Cle, ACle); }, position);
    return trouve ? position : -1;
  }
  for (int32_t i = 0; i < NbEntrees(); ++i)
    if (ComparerTextes(FListe[std::size_t(i)].Cle, ACle) == 0) return i;
  return -1;
}

// Compares addresses, not names, and answers the first entry when a field has several.
int32_t TCorrespondanceImportExport::IndexDuChamp(const TChampImportExport* AChamp) const {
  for (int32_t i = 0; i < NbEntrees(); ++i)
    if (FListe[std::size_t(i)].Champ == AChamp) return i;
  return -1;
}

void TCorrespondanceImportExport::AjouterEntree(const QString& ACle, TChampImportExport* AChamp) {
  // A sorted list takes the entry where the search stopped; otherwise it goes to the end.
  int32_t position = NbEntrees();
  if (FTriee)
    Dichotomie(
        0, NbEntrees(), [&](int32_t i) { return ComparerTextes(FListe[std::size_t(i)].Cle, ACle); }, position);
  FListe.insert(FListe.begin() + position, TEntree{ACle, AChamp});
}

// Gives the key its field, replacing the one it had. A field that refuses several associations is
// first taken from its other keys, whose entries stay with a null field: with A linked to NOM,
// linking B to NOM leaves A in the list, unassociated. A null AChamp frees the key, or adds it
// without a field.
void TCorrespondanceImportExport::AssocierEntree(const QString& AChampSource, TChampImportExport* AChamp) {
  if (AChamp && !AChamp->AutoriseAssociationMultiple()) {
    for (TEntree& entree : FListe)
      if (entree.Champ == AChamp && ComparerTextes(entree.Cle, AChampSource) != 0) entree.Champ = nullptr;
  }
  const int32_t index = IndexDe(AChampSource);
  if (index >= 0)
    FListe[std::size_t(index)].Champ = AChamp;
  else
    AjouterEntree(AChampSource, AChamp);
}

bool TCorrespondanceImportExport::EstAssocie(const TChampImportExport& AChamp) const {
  return IndexDuChamp(&AChamp) >= 0;
}

bool TCorrespondanceImportExport::ConcerneChamp(const TChampImportExport* AChamp) const {
  // Null is answered here because IndexDuChamp would match it with an entry left without a field.
  if (!AChamp) return false;
  if (EstAssocie(*AChamp)) return true;
  // Looks down the tree only: a mapped street concerns its address, but a mapped address does not
  // concern its street.
  for (int32_t i = 0; i < AChamp->NbSousChamps(); ++i)
    if (ConcerneChamp(AChamp->SousChamp(i))) return true;
  return false;
}

void TCorrespondanceImportExport::Sauvegarder(TProprietes& AProprietes) const {
  // Unassociated keys are saved too, with an empty name.
  for (const TEntree& entree : FListe)
    AProprietes.Ajouter(entree.Cle, TypeValeurProp(entree.Champ ? entree.Champ->Nom() : QString()));
}

// ---------------------------------------------------------------------------
// Import

TCorrespondanceImport::TCorrespondanceImport(bool AAutoCorrection)
    : TCorrespondanceImportExport(true), FAutoCorrection(AAutoCorrection) {}

void TCorrespondanceImport::Associer(const QString& AChampSource, TChampImportExport* AChamp) {
  AssocierEntree(AChampSource, AChamp);
}

TChampImport* TCorrespondanceImport::GetAssocie(const QString& AChampSource) const {
  const int32_t index = IndexDe(AChampSource);
  // Null covers three cases: unknown column, column without a field, and a field that is not an
  // import field.
  return index < 0 ? nullptr : dynamic_cast<TChampImport*>(FListe[std::size_t(index)].Champ);
}

TChampImport* TCorrespondanceImport::GetAssocie(int32_t APosition) const {
  if (APosition < 0 || APosition >= NbEntrees()) return nullptr;
  return dynamic_cast<TChampImport*>(FListe[std::size_t(APosition)].Champ);
}

QString TCorrespondanceImport::GetChampSource(int32_t APosition) const {
  if (APosition < 0 || APosition >= NbEntrees()) return {};
  return FListe[std::size_t(APosition)].Cle;
}

// Counts entries, so a field linked to two columns counts twice.
int32_t TCorrespondanceImport::NbChampsAssocies() const {
  int32_t nombre = 0;
  for (const TEntree& entree : FListe)
    if (entree.Champ) ++nombre;
  return nombre;
}

QString TCorrespondanceImport::ChampSourceOf(const TChampImportExport* AChamp) const {
  if (!AChamp) return {};
  const QString nom = Trim(AChamp->Nom());
  int32_t position = 0;
  // A field whose trimmed name is a whole number answers that name itself, without a look at the
  // list.
  if (TryStrToInt(nom, position)) return nom;
  const int32_t index = IndexDuChamp(AChamp);
  return index < 0 ? QString() : FListe[std::size_t(index)].Cle;
}

// Answers false when the column has no field, and its value is then ignored. Import and export
// exceptions go out unchanged; another Exception is wrapped with the name of the column.
bool TCorrespondanceImport::NotifierDonneeImport(const QString& AChampSource, const TOptionsFormatImportExport& AFormat,
                                                 const QVariant& AData) {
  TChampImport* champ = GetAssocie(AChampSource);
  if (!champ) return false;
  try {
    champ->SetFrom(AData, AFormat, FAutoCorrection);
  } catch (const EExceptionImportExport&) {
    throw;
  } catch (const Exception& e) {
    throw EWrappeurExceptionChampImportExport(AChampSource, e);
  }
  return true;
}

// Tells whether the mapping must cover AChamp, given its parents. With an optional address whose
// street is mandatory, mapping the town alone makes the address required, and through it the
// street; with nothing of the address mapped, neither is.
bool TCorrespondanceImport::RequiertChamp(const TChampImportExport* AChamp) const {
  if (!AChamp) return false;
  const TChampImportExport* pere = AChamp->PereComposite();
  if (AChamp->EstObligatoire()) return !pere || RequiertChamp(pere);
  if (AChamp->EstComposite()) {
    if (ConcerneChamp(AChamp) && AChamp->AUnFilsDirectObligatoire()) return true;
    // Inside a group without a mandatory direct member, a composite is required only until
    // something of the group is mapped.
    if (pere && !pere->AUnFilsDirectObligatoire()) return RequiertChamp(pere) && !ConcerneChamp(pere);
    return false;
  }
  // A plain member of such a group stays required even when another one is mapped;
  // ChampEstManquant makes that distinction.
  return pere && RequiertChamp(pere) && !pere->AUnFilsDirectObligatoire();
}

// A required address with optional street and town: with neither mapped both are missing, and
// mapping the street is enough to clear the town.
bool TCorrespondanceImport::ChampEstManquant(const TChampImportExport* AChamp) const {
  if (!AChamp || !RequiertChamp(AChamp) || ConcerneChamp(AChamp)) return false;
  const TChampImportExport* pere = AChamp->PereComposite();
  // In an at-least-one-of group, any mapped member covers the others.
  if (pere && RequiertChamp(pere) && !pere->AUnFilsDirectObligatoire()) return !ConcerneChamp(pere);
  return true;
}

// ---------------------------------------------------------------------------
// Export

TCorrespondanceExport::TCorrespondanceExport(const QString& ANomRacine)
    : TCorrespondanceImportExport(false), FNomRacine(ANomRacine) {}

void TCorrespondanceExport::AjouterChampAExporter(TChampExport* AChamp) {
  if (!AChamp) return;
  // Removing it first prevents duplicates and moves a field added again to the end: NOM, DATE then
  // NOM gives DATE, NOM.
  SupprimerChampAExporter(AChamp);
  AjouterEntree(AChamp->Nom(), AChamp);
}

void TCorrespondanceExport::SupprimerChampAExporter(TChampExport* AChamp) {
  const int32_t index = IndexDuChamp(AChamp);
  if (index >= 0) FListe.erase(FListe.begin() + index);
}

// Must run before the columns are read, as it can change their number. With one column per element
// asked, NOM, ADR becomes NOM, ADR~RUE, ADR~VILLE if ADR is replaceable.
void TCorrespondanceExport::InitialiserArbre(const TOptionsFormatImportExport& AFormat) {
  for (const TEntree& entree : FListe)
    if (entree.Champ) entree.Champ->Initialiser(AFormat);
  if (AFormat.OptionListe() != TypeFormatExportListe::tfelUneParColonne) return;
  std::size_t i = 0;
  while (i < FListe.size()) {
    TChampImportExport* champ = FListe[i].Champ;
    if (!champ || !champ->EstCompositeRemplacable()) {
      ++i;
      continue;
    }
    // The composite leaves its place to its sub-fields, then the scan goes on after them.
    std::vector<TEntree> sousChamps;
    // Sub-fields are keyed by path, unlike fields added directly, which are keyed by name.
    for (int32_t s = 0; s < champ->NbSousChamps(); ++s)
      sousChamps.push_back(TEntree{champ->SousChamp(s)->GetPath(), champ->SousChamp(s)});
    FListe.erase(FListe.begin() + std::ptrdiff_t(i));
    FListe.insert(FListe.begin() + std::ptrdiff_t(i), sousChamps.begin(), sousChamps.end());
    for (const TEntree& entree : sousChamps) entree.Champ->Initialiser(AFormat);
    // Passing over the inserted entries means that a composite among them is not replaced in its
    // turn. For a composite without sub-fields this adds 0, and the index already stands on the
    // next entry.
    i += sousChamps.size();
  }
}

// Names and values advance the same cursor, so a pass over one must start with it back at the
// first column. An entry without an export field still counts as a column, with a null field and
// an empty name.
bool TCorrespondanceExport::GetNextNomColonne(TChampExport*& AChamp, QString& ANomColonne) {
  if (FIdxSousChamp < 0 || FIdxSousChamp >= NbEntrees()) return false;
  AChamp = dynamic_cast<TChampExport*>(FListe[std::size_t(FIdxSousChamp)].Champ);
  ANomColonne = AChamp ? AChamp->GetNomColonne() : QString();
  ++FIdxSousChamp;
  return true;
}

void TCorrespondanceExport::DonneeChamp(TChampExport& AChamp, const TOptionsFormatImportExport& AFormat,
                                        QVariant& AData) {
  try {
    AChamp.GetAs(AData, AFormat);
  } catch (const EExceptionImportExport&) {
    throw;
  } catch (const Exception& e) {
    throw EWrappeurExceptionChampImportExport(AChamp.Nom(), e);
  }
}

bool TCorrespondanceExport::GetNextDonneeExport(const TOptionsFormatImportExport& AFormat, TChampExport*& AChamp,
                                                QVariant& AData) {
  if (FIdxSousChamp < 0 || FIdxSousChamp >= NbEntrees()) return false;
  TChampExport* champ = dynamic_cast<TChampExport*>(FListe[std::size_t(FIdxSousChamp)].Champ);
  // A column without an export field may have a name asked of it, but not a value.
  if (!champ) throw EChampExportVide(QString());
  // Read before AChamp and the cursor change: if it raises, the cursor stays on this column.
  DonneeChamp(*champ, AFormat, AData);
  AChamp = champ;
  ++FIdxSousChamp;
  return true;
}

KS_CLASSE_DEFINIE(TCorrespondanceImportExport)
KS_CLASSE_DEFINIE(TCorrespondanceImport)
KS_CLASSE_DEFINIE(TCorrespondanceExport)

bool ChampDonne(const TCorrespondanceImport& ACorresp, const TChampImportExport* AChamp) {
  // True when the field or one of its descendants is mapped and the field reports a value as
  // given; a null field answers false.
  return AChamp && ACorresp.ConcerneChamp(AChamp) && AChamp->ValeurEstRenseignee();
}

}  // namespace ks

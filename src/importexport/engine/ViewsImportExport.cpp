/*
 * Turns the tables declared to a base view into a working field selection and moves that selection
 * to and from property trees. DeclarerTable fills the list of descriptions, SetTableActive builds
 * a table view from one of them, and LireOptions or EcrireOptions then work on that view, so they
 * do nothing until a table is active. Inside a table view, three lists are keyed by the field
 * path: the entries in declaration order, the offered paths in display order and the chosen paths
 * in export order. Methods that reorder or remove fields must keep these lists consistent.
 * CreerCorrespondanceExport finally turns the chosen paths into a mapping.
 */
#include "importexport/engine/ViewsImportExport.h"

#include <algorithm>

#include "core/objects/ChainesRessources.h"
#include "core/options/Proprietes.h"
#include "importexport/engine/SourceImportTxt.h"

namespace ks {

// The first two arguments make up the accessor name that GetFiltreCible calls, here
// ViewsImportExport_RS_FiltreTexte().
KS_CHAINE_RESSOURCE(ViewsImportExport, FiltreTexte, "Fichier texte")
KS_CHAINE_RESSOURCE(ViewsImportExport, FiltreCsv, "Fichier CSV")
KS_CHAINE_RESSOURCE(ViewsImportExport, FiltreAutreTexte, "Autre format texte")
KS_CHAINE_RESSOURCE(ViewsImportExport, FiltreDBase, "Fichier DBASE")
KS_CHAINE_RESSOURCE(ViewsImportExport, FiltreXml, "Fichier XML")

namespace {

// Shared by the export settings and, with ".Nom" added, the import settings. Changing the text
// would make files already saved under the old name unreadable as settings.
const QString& ProprieteDernierFichier() {
  static const QString nom = QStringLiteral("DernierFichier");
  return nom;
}

// The prefix keeps the chosen flag apart from the position, which is stored under the bare path. A
// field of path "Nom" can thus have "Nom" = 3 and "Exporter_Nom" = true side by side.
QString ProprieteExporter(const QString& APath) { return QStringLiteral("Exporter_") + APath; }

}  // namespace

// ---------------------------------------------------------------------------
// Table view

TViewImportExportTable::TViewImportExportTable(TBaseXi* ABaseXi, const QString& ALibelle,
                                               const TypeClasseImportExport& ATable,
                                               const std::vector<TypeViewImportExportChamp>& AListeChamp,
                                               const std::vector<TypeViewImportExportChampCategorie>& ACategorieChamp)
    : FBase(ABaseXi), FTable(ATable ? ATable(ABaseXi) : nullptr), FLibelle(ALibelle) {
  // The fields must be offered before the categories are given out, because both passes below look
  // up entries that AjouterChamps creates. Without a table object nothing is offered and the
  // constructor stops at the next line.
  AjouterChamps(AListeChamp);
  if (!FTable) return;
  for (const TypeViewImportExportChampCategorie& categorie : ACategorieChamp) {
    // An unknown name gives no entry, either because its path is empty or because the field was
    // not offered, and its category is then skipped.
    TypeViewImportExportChampComplet* entree = EntreeDe(FTable->GetPathChampParNomRef(categorie.NomRef));
    if (entree && categorie.Categorie) entree->Categories.Append((*categorie.Categorie)());
  }
  // The display names of the composites become the categories of the fields below them.
  for (int32_t i = 0; i < FTable->GetNbChamps(); ++i) {
    // A top-level composite is matched with its description by path, while AttribuerCategories
    // matches nested ones by name.
    const TChampImportExport& champ = *FTable->GetChamp(i);
    if (!champ.EstComposite()) continue;
    const auto description = std::find_if(AListeChamp.begin(), AListeChamp.end(),
                                           [&](const auto& AEntree) { return AEntree.NomRef == champ.GetPath(); });
    // A composite without a description gives nothing to the fields below it. One described with
    // an empty display name is still walked, with no category of its own added.
    if (description == AListeChamp.end()) continue;
    TypeListeString categories;
    if (!description->NomAffichage.isEmpty()) categories.Append(description->NomAffichage);
    for (int32_t j = 0; j < champ.NbSousChamps(); ++j) AttribuerCategories(*champ.SousChamp(j), AListeChamp, categories);
  }
}

TViewImportExportTable::~TViewImportExportTable() = default;

// Walks the fields depth first, using ACategories as a stack of the display names above the
// current field. Under "Client" then "Adresse", a field receives both names; once "Adresse" has
// been walked, its next sibling receives "Client" alone.
void TViewImportExportTable::AttribuerCategories(const TChampImportExport& AChamp,
                                                 const std::vector<TypeViewImportExportChamp>& AListe,
                                                 TypeListeString& ACategories) {
  TypeViewImportExportChampComplet* entree = EntreeDe(AChamp.GetPath());
  if (!AChamp.EstComposite()) {
    if (entree) entree->Categories.Assign(ACategories);
    return;
  }
  // A composite offered as a field itself gets the names above it. This has to come before its own
  // name is pushed, or it would be listed as its own category.
  if (entree && entree->TailleFixe >= 1) entree->Categories.Assign(ACategories);
  const auto description = std::find_if(AListe.begin(), AListe.end(),
                                         [&](const auto& AEntree) { return AEntree.NomRef == AChamp.Nom(); });
  // Leaving here skips the whole branch, so the fields below an undescribed nested composite keep
  // the categories they had.
  if (description == AListe.end()) return;
  const bool empile = !description->NomAffichage.isEmpty();
  if (empile) ACategories.Append(description->NomAffichage);
  for (int32_t j = 0; j < AChamp.NbSousChamps(); ++j) AttribuerCategories(*AChamp.SousChamp(j), AListe, ACategories);
  // Undoes the push made above, so that the caller's list is the same after the call as before it.
  // It must run under the same condition as the push.
  if (empile) ACategories.Delete(ACategories.Count() - 1);
}

// The pointer leads into a vector, so it holds until an entry is added or removed. Reordering the
// display does not affect it, since that changes FChampsDisponibles and not this list.
TypeViewImportExportChampComplet* TViewImportExportTable::EntreeDe(const QString& APath) {
  if (APath.isEmpty()) return nullptr;
  for (TypeViewImportExportChampComplet& entree : FListeViewChamps)
    if (entree.NomRef == APath) return &entree;
  return nullptr;
}

const TypeViewImportExportChampComplet* TViewImportExportTable::EntreeDe(const QString& APath) const {
  // The other overload changes nothing in the view, and the result goes back to being const here.
  return const_cast<TViewImportExportTable*>(this)->EntreeDe(APath);
}

// Resolves the declared name to a path and uses the path as the key from then on. Two names that
// lead to the same path give one entry, the first, whose display name and width are kept.
void TViewImportExportTable::AjouterEntree(const QString& ANomRef, const QString& ANomAffichage, int32_t ATailleFixe) {
  if (!FTable) return;
  const QString path = FTable->GetPathChampParNomRef(ANomRef);
  if (path.isEmpty() || FChampsDisponibles.contains(path)) return;
  // Both lists grow together: every offered path needs its entry, from which labels and categories
  // are read.
  FListeViewChamps.push_back({path, {}, ANomAffichage, ATailleFixe});
  FChampsDisponibles.append(path);
}

void TViewImportExportTable::AjouterChamps(const std::vector<TypeViewImportExportChamp>& AListeChamp) {
  for (const TypeViewImportExportChamp& champ : AListeChamp)
    if (!champ.NomAffichage.isEmpty() && champ.TailleFixe > 0)
      AjouterEntree(champ.NomRef, champ.NomAffichage, champ.TailleFixe);
}

// The resource is read at this moment and its text is stored in the entry. A missing resource
// gives an empty display name, and the field is offered all the same.
void TViewImportExportTable::AjouterChamps(const std::vector<TypeViewImportExportPRS>& AListeChamp) {
  for (const TypeViewImportExportPRS& champ : AListeChamp)
    AjouterEntree(champ.NomRef, champ.NomAffichage ? (*champ.NomAffichage)() : QString(), champ.TailleFixe);
}

// "Last" refers to declaration order, not to the display. With A, B, C declared and shown as C, A,
// B, removing one field takes C away. A count above the number of entries empties the list, and a
// negative one does nothing.
void TViewImportExportTable::SupprimerLesDerniersChamps(int32_t ANbChamps) {
  for (int32_t i = 0; i < ANbChamps && !FListeViewChamps.empty(); ++i) {
    // Copied because pop_back destroys the entry the path is read from, and the path is still
    // needed to clear the other two lists.
    const QString path = FListeViewChamps.back().NomRef;
    FListeViewChamps.pop_back();
    FChampsDisponibles.removeOne(path);
    FChampsAExporter.removeOne(path);
  }
}

QString TViewImportExportTable::GetNomChampParPosition(int32_t APosition) const {
  return APosition >= 0 && APosition < GetNombreChamps() ? FChampsDisponibles[APosition] : QString();
}

QString TViewImportExportTable::GetLibelleChampParPosition(int32_t APosition, bool AAvecCategorie) const {
  return GetLibelleChampParNom(GetNomChampParPosition(APosition), AAvecCategorie);
}

// ANom is a path, not a display name. With the categories "Client" and "Adresse" and the display
// name "Ville", the full label is "Client - Adresse - Ville".
QString TViewImportExportTable::GetLibelleChampParNom(const QString& ANom, bool AAvecCategorie) const {
  if (!FChampsDisponibles.contains(ANom)) return {};
  const TypeViewImportExportChampComplet* entree = EntreeDe(ANom);
  if (!entree) return {};
  if (!AAvecCategorie || entree->Categories.Count() == 0) return entree->NomAffichage;
  return entree->Categories.JoindreListe(QStringLiteral(" - ")) + QStringLiteral(" - ") + entree->NomAffichage;
}

// A position out of range becomes an empty path, for which EntreeDe gives null, hence an empty
// list.
TypeListeString TViewImportExportTable::GetCategoriesChampParPosition(int32_t APosition) const {
  const TypeViewImportExportChampComplet* entree = EntreeDe(GetNomChampParPosition(APosition));
  return entree ? entree->Categories : TypeListeString();
}

void TViewImportExportTable::Exchange(int32_t AOrig, int32_t ADestin) {
  if (AOrig < 0 || AOrig >= GetNombreChamps() || ADestin < 0 || ADestin >= GetNombreChamps()) return;
  // Both export places are looked up before the swap, while the two positions still name the
  // original fields. With A, B, C offered and A, C chosen, exchanging 0 and 2 gives C, B, A
  // offered and C, A chosen.
  const qsizetype exportOrig = FChampsAExporter.indexOf(FChampsDisponibles[AOrig]);
  const qsizetype exportDestin = FChampsAExporter.indexOf(FChampsDisponibles[ADestin]);
  FChampsDisponibles.swapItemsAt(AOrig, ADestin);
  if (exportOrig >= 0 && exportDestin >= 0) FChampsAExporter.swapItemsAt(exportOrig, exportDestin);
}

void TViewImportExportTable::SetExportChampParPosition(int32_t APosition) {
  const QString path = GetNomChampParPosition(APosition);
  // The empty path also covers SetExportChampParNom with an unknown name, which arrives here as
  // position -1. A field already chosen keeps its place.
  if (path.isEmpty() || FChampsAExporter.contains(path)) return;
  // Finds the first chosen field displayed after this one and inserts before it, or at the end
  // when there is none. With A, B, C, D offered and A, D chosen, choosing position 2 inserts C
  // before D, giving A, C, D.
  const auto apres = std::find_if(FChampsAExporter.begin(), FChampsAExporter.end(), [&](const QString& AChoisi) {
    return FChampsDisponibles.indexOf(AChoisi) > APosition;
  });
  FChampsAExporter.insert(apres - FChampsAExporter.begin(), path);
}

void TViewImportExportTable::SetChoixTous(bool AEstAExporter) {
  FChampsAExporter = AEstAExporter ? FChampsDisponibles : QStringList();
}

// Replaces the current choice instead of adding to it, and follows display order. An exclusion may
// be given as a full path or as a field's own name, so a bare name excludes every offered field
// that bears it.
void TViewImportExportTable::SetChoixTousSauf(const QStringList& ASauf) {
  FChampsAExporter.clear();
  for (const QString& path : FChampsDisponibles) {
    const TChampImportExport* champ = FTable ? FTable->ChercherChampParPath(path) : nullptr;
    if (ASauf.contains(path) || (champ && ASauf.contains(champ->Nom()))) continue;
    FChampsAExporter.append(path);
  }
}

QString TViewImportExportTable::GetNomChampParPositionExport(int32_t APosition) const {
  return APosition >= 0 && APosition < GetNombreChampsAExporter() ? FChampsAExporter[APosition] : QString();
}

// Moves one field and shifts those in between, unlike Exchange, which swaps two. Choosing A, B, C
// and moving 0 to 2 gives B, C, A.
void TViewImportExportTable::ExchangeExport(int32_t AOrig, int32_t ADestin) {
  if (AOrig < 0 || AOrig >= GetNombreChampsAExporter() || ADestin < 0 || ADestin >= GetNombreChampsAExporter())
    return;
  // The places among the offered fields are read before the export list changes, as the two
  // positions would name other fields afterwards. With A, X, B, C offered and A, B, C chosen,
  // moving 0 to 2 turns the offer into X, B, C, A.
  const qsizetype offertOrig = FChampsDisponibles.indexOf(FChampsAExporter[AOrig]);
  const qsizetype offertDestin = FChampsDisponibles.indexOf(FChampsAExporter[ADestin]);
  FChampsAExporter.move(AOrig, ADestin);
  if (offertOrig >= 0 && offertDestin >= 0) FChampsDisponibles.move(offertOrig, offertDestin);
}

// The field leaves the export but stays offered, so it can be chosen again.
void TViewImportExportTable::SetNotExportChampParPositionExport(int32_t APosition) {
  if (APosition >= 0 && APosition < GetNombreChampsAExporter()) FChampsAExporter.removeAt(APosition);
}

bool TViewImportExportTable::MemoriserOrdreDesChamps() const {
  return !FTable || FTable->AvecOrdreDesChampsIndifferent();
}

// The order of the additions is the export order. The fields are looked up in FTable, which is
// destroyed with this view, for example when another table is made active.
std::unique_ptr<TCorrespondanceExport> TViewImportExportTable::CreerCorrespondanceExport() const {
  auto correspondance = std::make_unique<TCorrespondanceExport>(FLibelle);
  if (FTable)
    for (const QString& path : FChampsAExporter)
      correspondance->AjouterChampAExporter(dynamic_cast<TChampExport*>(FTable->ChercherChampParPath(path)));
  return correspondance;
}

// ---------------------------------------------------------------------------
// Base views

TViewImportExportBase::~TViewImportExportBase() = default;

void TViewImportExportBase::DeclarerTable(const QString& ANomRef, const QString& ALibelle,
                                          TypeClasseImportExport AClasse,
                                          const std::vector<TypeViewImportExportPRS>& AChamps, const QString& ANomFic) {
  // Resource names become text once, at declaration, so that all descriptions are stored in the
  // same form whichever overload was called.
  std::vector<TypeViewImportExportChamp> champs;
  champs.reserve(AChamps.size());
  for (const TypeViewImportExportPRS& champ : AChamps)
    champs.push_back({champ.NomRef, champ.NomAffichage ? (*champ.NomAffichage)() : QString(), champ.TailleFixe});
  DeclarerTable(ANomRef, ALibelle, std::move(AClasse), std::move(champs), {}, ANomFic);
}

void TViewImportExportBase::DeclarerTable(const QString& ANomRef, const QString& ALibelle,
                                          TypeClasseImportExport AClasse, std::vector<TypeViewImportExportChamp> AChamps,
                                          const QString& ANomFic) {
  DeclarerTable(ANomRef, ALibelle, std::move(AClasse), std::move(AChamps), {}, ANomFic);
}

void TViewImportExportBase::DeclarerTable(const QString& ANomRef, const QString& ALibelle,
                                          TypeClasseImportExport AClasse, std::vector<TypeViewImportExportChamp> AChamps,
                                          std::vector<TypeViewImportExportChampCategorie> ACategories,
                                          const QString& ANomFic) {
  // The order of the calls gives the table positions. The first table declared is therefore the
  // one GetPositionParNomRefTable falls back to.
  FListeDescTable.push_back({ANomRef, ALibelle, std::move(AClasse), std::move(AChamps), std::move(ACategories), ANomFic});
}

void TViewImportExportBase::SetTableActive(int32_t APosition) {
  if (APosition < 0 || APosition >= GetNombreTables()) return;
  // The previous view and its import or export object are destroyed before the new ones are made,
  // so the two never exist together. Pointers obtained from ViewTable() or Table() end here, even
  // when the same position is chosen again.
  FViewTable.reset();
  const TypeDescriptionTable& description = FListeDescTable[std::size_t(APosition)];
  FViewTable = std::make_unique<TViewImportExportTable>(FBase, description.Libelle, description.QSTable,
                                                        description.Champs, description.Categories);
  // Set once the view exists. The other methods test FViewTable before using this position, which
  // is -1 until a first table is made active.
  FPositionCourante = APosition;
}

QString TViewImportExportBase::GetLibelleTableParPosition(int32_t APosition) const {
  return APosition >= 0 && APosition < GetNombreTables() ? FListeDescTable[std::size_t(APosition)].Libelle : QString();
}

// The 0 returned for an unknown name cannot be told from a real match on the first table. It is
// also returned when no table is declared, in which case SetTableActive(0) does nothing.
int32_t TViewImportExportBase::GetPositionParNomRefTable(const QString& ANom) const {
  for (std::size_t i = 0; i < FListeDescTable.size(); ++i)
    if (FListeDescTable[i].NomRef == ANom) return int32_t(i);
  return 0;
}

QString TViewImportExportBase::GetNomFichierTableCourante() const {
  return FViewTable ? FListeDescTable[std::size_t(FPositionCourante)].NomFic : QString();
}

QString TViewImportExportBase::GetNomRefTableCourante() const {
  return FViewTable ? FListeDescTable[std::size_t(FPositionCourante)].NomRef : QString();
}

TProprietes* TViewImportExportBase::SousArbreTable(const TProprietes& AProprietes) const {
  if (!FViewTable) return nullptr;
  TypeValeurProp valeur;
  if (!AProprietes.TrouverValeur(GetNomRefTableCourante(), valeur)) return nullptr;
  // An entry of that name that holds another type of value counts as missing.
  if (valeur.TypeProp != TypeTypeProp::tvProprietes) return nullptr;
  // The value's copy shares the sub-tree, which stays in AProprietes.
  return valeur.VProprietes.get();
}

// Needs a current table: without one SousArbreTable gives null, which the last line would
// dereference. Both EcrireOptions methods return early in that case.
TProprietes& TViewImportExportBase::SousArbreTableCree(TProprietes& AProprietes) const {
  if (TProprietes* sousArbre = SousArbreTable(AProprietes)) return *sousArbre;
  // The new sub-tree is handed over to AProprietes, so it is looked up again to get the one stored
  // there.
  AProprietes.Affecter(GetNomRefTableCourante(), std::make_unique<TProprietes>());
  return *SousArbreTable(AProprietes);
}

void TViewExportBase::SetNombreDeLignes(bool AToutes) {
  // The cast gives null when there is no current table or when its object is not an export, and
  // the call then has no effect.
  if (auto* export_ = dynamic_cast<TExport*>(Table())) export_->SetNombreTuple(AToutes ? -1 : 10);
}

std::unique_ptr<TCorrespondanceExport> TViewExportBase::CreerCorrespondanceExport() const {
  return FViewTable ? FViewTable->CreerCorrespondanceExport() : nullptr;
}

// Restores the file, the field order and the choice, then falls back to the default choice if no
// field ends up chosen. Without a sub-tree, the file name and the order stay as they are.
void TViewExportBase::LireOptions(const TProprietes& AProprietes) {
  if (!FViewTable) return;
  TViewImportExportTable& vue = *FViewTable;
  if (const TProprietes* sousArbre = SousArbreTable(AProprietes)) {
    vue.SetNomFichier(sousArbre->Get(ProprieteDernierFichier(), GetNomFichierTableCourante()));
    // Clears the earlier choice, otherwise fields chosen before the reading would remain beside
    // the saved ones.
    vue.SetChoixTous(false);
    const bool ordre = vue.MemoriserOrdreDesChamps();
    // A copy is needed because Exchange reorders the live list during the loop, which could make
    // it skip some fields and visit others twice.
    const QStringList avantLecture = vue.ListeChamps();
    for (const QString& path : avantLecture) {
      if (ordre) {
        // Saved positions start at 1, so 0 means none was saved and the field is not moved on its
        // own account. With A, B, C saved at 3, 1, 2, placing A gives C, B, A and placing B gives
        // B, C, A, where C is already right. When the saved positions are distinct, a field once
        // placed is not moved by later swaps.
        const int32_t position = sousArbre->Get(path, int32_t(0));
        if (position >= 1 && position <= vue.GetNombreChamps() && position != vue.GetPositionChampParNom(path) + 1)
          vue.Exchange(vue.GetPositionChampParNom(path), position - 1);
      }
      // Done after the field has been put in its place, because the choice is inserted according
      // to the display order of that moment.
      if (sousArbre->Get(ProprieteExporter(path), false)) vue.SetExportChampParNom(path);
    }
  }
  // Also true when settings exist but none of the fields they choose is still offered. It is
  // computed before the default choice, which would hide the fact.
  FFormatTableVide = vue.GetNombreChampsAExporter() == 0;
  if (FFormatTableVide) {
    const auto* export_ = dynamic_cast<const TExport*>(vue.Table());
    vue.SetChoixTousSauf(export_ ? export_->ChampsANePasSelectionnerAutomatiquement() : QStringList());
  }
}

// Updates the sub-tree without emptying it first, so entries for fields that are no longer offered
// are not removed here.
void TViewExportBase::EcrireOptions(TProprietes& AProprietes) const {
  if (!FViewTable) return;
  const TViewImportExportTable& vue = *FViewTable;
  TProprietes& sousArbre = SousArbreTableCree(AProprietes);
  sousArbre.Affecter(ProprieteDernierFichier(), vue.NomFichier());
  const bool ordre = vue.MemoriserOrdreDesChamps();
  for (int32_t i = 0; i < vue.GetNombreChamps(); ++i) {
    const QString path = vue.GetNomChampParPosition(i);
    // Written from 1, since LireOptions takes 0 as no saved position.
    if (ordre) sousArbre.Affecter(path, i + 1);
    // Unchosen fields are written too, as false, which replaces a true left by an earlier save.
    sousArbre.Affecter(ProprieteExporter(path), vue.GetPositionExportParNom(path) >= 0);
  }
}

void TViewImportBase::LireOptions(const TProprietes& AProprietes, TCorrespondanceImport* ACorresp) {
  if (!FViewTable) return;
  const TProprietes* sousArbre = SousArbreTable(AProprietes);
  if (!sousArbre) {
    // Keeps a mapping loaded for another table from being carried over to this one. The file name
    // is left as it is.
    if (ACorresp) ACorresp->Vider();
    return;
  }
  FViewTable->SetNomFichier(sousArbre->Get(ProprieteDernierFichier() + QStringLiteral(".Nom"),
                                           GetNomFichierTableCourante()));
  if (ACorresp && Table()) Table()->ChargerCorrespondance(*ACorresp, *sousArbre);
}

// Unlike the export settings, the sub-tree is rebuilt from nothing at each save.
void TViewImportBase::EcrireOptions(TProprietes& AProprietes, const TCorrespondanceImport* ACorresp) const {
  if (!FViewTable) return;
  TProprietes& sousArbre = SousArbreTableCree(AProprietes);
  // Drops the old mapping entries, so a column no longer mapped does not come back at the next
  // reading. It must precede the writes below, and a call without ACorresp therefore erases the
  // saved mapping.
  sousArbre.Vider();
  sousArbre.Affecter(ProprieteDernierFichier() + QStringLiteral(".Nom"), FViewTable->NomFichier());
  if (ACorresp) ACorresp->Sauvegarder(sousArbre);
}

// ---------------------------------------------------------------------------
// Sources and targets

int32_t TViewImportSource::GetNbChampsSources() const { return FSource ? FSource->GetNbChampsSources() : 0; }

QString TViewImportSource::GetChampSource(int32_t APosition) const {
  return FSource ? FSource->GetChampSource(APosition) : QString();
}

// The first match wins: with the columns "Nom" and "NOM", either spelling gives the position of
// the first.
int32_t TViewImportSource::IndexDuChamp(const QString& AChampSource) const {
  if (!FSource) return -1;
  const QStringList& colonnes = FSource->ChampsSource();
  for (qsizetype i = 0; i < colonnes.size(); ++i)
    if (colonnes[i].compare(AChampSource, Qt::CaseInsensitive) == 0) return int32_t(i);
  return -1;
}

// Gives null both when no source is set and when the source is of another class, so callers have
// to test it.
TSourceImportTxt* TViewSourceImportTxt::SourceTxt() const { return dynamic_cast<TSourceImportTxt*>(FSource); }

QString TViewExportCible::GetExtensionCible() const {
  // The cases cover every kind and there is no default. A kind added to the enumeration without a
  // case here would get the empty extension.
  switch (FTypeCible) {
    case TypeCibleExport::tceTexteLongueurFixe:
    case TypeCibleExport::tceTexteAvecSeparateur: return QStringLiteral("txt");
    case TypeCibleExport::tceDBASE: return QStringLiteral("dbf");
    case TypeCibleExport::tceXML: return QStringLiteral("xml");
    case TypeCibleExport::tceClipboard:
    case TypeCibleExport::tceSimulation: break;
  }
  return {};
}

// Both text kinds share the same three filters, with ".txt" first, in line with GetExtensionCible.
std::vector<TypeFiltreFichier> TViewExportCible::GetFiltreCible() const {
  switch (FTypeCible) {
    case TypeCibleExport::tceTexteLongueurFixe:
    case TypeCibleExport::tceTexteAvecSeparateur:
      return {{ViewsImportExport_RS_FiltreTexte(), QStringLiteral(".txt")},
              {ViewsImportExport_RS_FiltreCsv(), QStringLiteral(".csv")},
              {ViewsImportExport_RS_FiltreAutreTexte(), QStringLiteral(".*")}};
    case TypeCibleExport::tceDBASE: return {{ViewsImportExport_RS_FiltreDBase(), QStringLiteral(".dbf")}};
    case TypeCibleExport::tceXML: return {{ViewsImportExport_RS_FiltreXml(), QStringLiteral(".xml")}};
    case TypeCibleExport::tceClipboard:
    case TypeCibleExport::tceSimulation: break;
  }
  return {};
}

void TViewExportCible::LireOptions(const TProprietes& AProprietes) {
  const int32_t type = AProprietes.Get(QStringLiteral("TYPECIBLE"), int32_t(1));
  // The number is the place of the kind in TypeCibleExport, so reordering that enumeration would
  // change the meaning of saved settings. The range test must follow when a kind is added, as 6
  // currently reads as tceTexteAvecSeparateur.
  FTypeCible = type >= 0 && type <= 5 ? TypeCibleExport(type) : TypeCibleExport::tceTexteAvecSeparateur;
  FAvecEntete = AProprietes.Get(QStringLiteral("AVECENTETE"), true);
  // A code that is no character (0, a negative value, past 16 bits) reads as the tab.
  const int32_t separateur = AProprietes.Get(QStringLiteral("SEPARATEUR"), int32_t(9));
  // For example, 59 gives ';', while 0 or 70000 gives the tab. The range is tested before the
  // conversion because a char16_t would silently truncate a larger code. An absent entry also
  // gives the tab, although a newly made object starts with ';'.
  FSeparateur = separateur >= 1 && separateur <= 0xFFFF ? QChar(char16_t(separateur)) : QChar(u'\t');
  const int32_t encodage = AProprietes.Get(QStringLiteral("ENCODAGE"), int32_t(1));
  FEncodage = encodage >= 0 && encodage <= 2 ? TypeEncodageFichier(encodage) : TypeEncodageFichier::TEF_Unicode;
}

// Uses the same names and numeric forms as LireOptions, so the two must change together. A null
// separator is written as 0 and comes back as the tab.
void TViewExportCible::EcrireOptions(TProprietes& AProprietes) const {
  AProprietes.Affecter(QStringLiteral("TYPECIBLE"), int32_t(FTypeCible));
  AProprietes.Affecter(QStringLiteral("AVECENTETE"), FAvecEntete);
  AProprietes.Affecter(QStringLiteral("SEPARATEUR"), int32_t(FSeparateur.unicode()));
  AProprietes.Affecter(QStringLiteral("ENCODAGE"), int32_t(FEncodage));
}

// Each class that uses KS_CLASSE_DECLAREE in the header has its matching line here.
KS_CLASSE_DEFINIE(TViewImportExportTable)
KS_CLASSE_DEFINIE(TViewImportExportBase)
KS_CLASSE_DEFINIE(TViewExportBase)
KS_CLASSE_DEFINIE(TViewImportBase)
KS_CLASSE_DEFINIE(TViewImportSource)
KS_CLASSE_DEFINIE(TViewSourceImportTxt)
KS_CLASSE_DEFINIE(TViewExportCible)

}  // namespace ks

/*
 * Reads delimited cells into lists of items for import, and joins lists of values back into cells
 * for export. Import classes go through LireListe, which splits and checks the items, then apply
 * their own checks to the stored items; without auto-correction, the messages of a pass end in one
 * exception. Family import can spread over several columns, each with its own sub-list, and must
 * be initialised with the mapping before values are attached. Family export needs Initialiser,
 * then SetValeur for each resource, then GetAs, which moves a shared cursor (FCurrentIndex,
 * FCurrentFamille) when writing one line per family.
 */
#include "importexport/engine/ChampsListes.h"

#include <algorithm>
#include <memory>

#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/StatutsImport.h"

namespace ks {

KS_CHAINE_RESSOURCE(ChampsListes, FormatDateListe, "Le format de date \"%s\" est incorrect")

namespace {

// A format that is not text yields the empty text. SetFrom overrides call this again after
// LireListe, so that their statuses quote the same cell text that was split.
QString TexteListeLu(const QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  return EnFormatTexte(AFormat) ? AVal.toString() : QString();
}

}  // namespace

// ---------------------------------------------------------------------------
// Import lists

TChampImportListe::TChampImportListe(const QString& ANom, bool AObligatoire, int32_t ALgMax)
    : TChampImport(ANom, AObligatoire), FTailleMax(ALgMax) {}

void TChampImportListe::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                bool AAutoCorrection) {
  LireListe(AVal, AFormat, AAutoCorrection);
}

// FVal is replaced before any check, so when this throws the field already holds the items just
// read, not those of the previous value.
void TChampImportListe::LireListe(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                  bool AAutoCorrection, bool AAvecTailleMax) {
  const QString texte = TexteListeLu(AVal, AFormat);
  FVal = LireTexteDelimite(texte, {AFormat.SeparateurListe(), u'"', true});
  QStringList messages;
  // A maximum of 0 or below switches the check off. TChampImportFamille also skips it when it
  // checks each part separately.
  if (AAvecTailleMax && FTailleMax > 0) {
    for (QString& item : FVal) {
      if (item.size() <= FTailleMax) continue;
      if (AAutoCorrection)
        item = CouperTexteChamp(item, FTailleMax);
      else
        messages.append(Format(StatutsImport_RS_ChaineTropLongue(), item, FTailleMax));
    }
  }
  // Qt treats a null and an empty QString as equal, so this removes every empty item. Items made
  // of blanks do not match and stay. Removal shifts the positions of the items that follow.
  if (!FAvecBlancAutorise) FVal.removeAll(QString());
  // Thrown only once every item has been handled, so that one status reports all the items that
  // are too long.
  LeverStatutsListe(TypeSolutionErreurImportation::SEI_Modification, texte, messages);
}

void TChampImportListe::LeverStatutsListe(TypeSolutionErreurImportation ASolution, const QString& ATexte,
                                          const QStringList& AMessages) {
  if (!AMessages.isEmpty()) throw EExceptionImportStatut(ASolution, ATexte, AMessages.join(SautDeLigneStatut()));
}

QString TChampImportListe::StrValeur() const { return TexteDelimite(FVal); }

// The base class is reset last, after this class has dropped its own items; the overrides in this
// document follow the same order.
void TChampImportListe::InitialiserValeur() {
  FVal.clear();
  TChampImport::InitialiserValeur();
}

QString TChampImportListe::GetValeur(int32_t APosition) const {
  return APosition >= 0 && APosition < NbValeurs() ? Trim(FVal[APosition]) : QString();
}

TChampImportListeDate::TChampImportListeDate(const QString& ANom, bool AObligatoire)
    : TChampImportListe(ANom, AObligatoire), FValMin(TChampImportDate::cSansBorne),
      FValMax(TChampImportDate::cSansBorne) {}

// Length statuses come first: if LireListe throws, no date is examined.
void TChampImportListeDate::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                    bool AAutoCorrection) {
  LireListe(AVal, AFormat, AAutoCorrection);
  const TFormatSettings& reglages = FormatSettings();
  const bool avecMin = FValMin != TChampImportDate::cSansBorne;
  const bool avecMax = FValMax != TChampImportDate::cSansBorne;
  QStringList messages;
  for (QString& item : FVal) {
    const QString texte = Trim(item);
    // An empty item is no error here; it keeps its place and GetValeur gives 0 for it.
    if (texte.isEmpty()) continue;
    TDateTime date;
    if (!LireDate(texte, reglages, date)) {
      // The item is emptied rather than removed, so the other dates keep their positions.
      if (AAutoCorrection)
        item.clear();
      else
        messages.append(Format(ChampsListes_RS_FormatDateListe(), item));
      continue;
    }
    // The upper bound is tested first and decides which bound replaces the item. With bounds 10
    // and 20 January, 25 January becomes 20 January and 5 January becomes 10 January; a date equal
    // to a bound is accepted.
    const bool surMax = avecMax && date > FValMax;
    if (!surMax && !(avecMin && date < FValMin)) continue;
    if (AAutoCorrection)
      item = DateToStr(surMax ? FValMax : FValMin, reglages);
    else
      messages.append(EExceptionImportExportHorsBornes::MessageBornes(
          avecMin ? DateToStr(FValMin, reglages) : QString(), avecMax ? DateToStr(FValMax, reglages) : QString()));
  }
  LeverStatutsListe(TypeSolutionErreurImportation::SEI_Modification, TexteListeLu(AVal, AFormat), messages);
}

TDateTime TChampImportListeDate::GetValeur(int32_t APosition) const {
  const QString texte = TChampImportListe::GetValeur(APosition);
  TDateTime date;
  return !texte.isEmpty() && LireDate(texte, FormatSettings(), date) ? date : TDateTime(0);
}

// The parts are cleared before LireListe because it can throw: the rooms and groups of the
// previous value must not outlive it.
void TChampImportSalles::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                 bool AAutoCorrection) {
  FSalle.Clear();
  FGroupe.Clear();
  LireListe(AVal, AFormat, AAutoCorrection);
  for (const QString& item : FVal) {
    QString salle;
    QString groupe;
    SeparerSalle(item, salle, groupe);
    // One entry goes into each list for every item, even when a part is empty. This keeps FSalle,
    // FGroupe and FVal aligned, which the getters rely on when they use one position for both
    // parts.
    FSalle.Append(salle);
    FGroupe.Append(groupe);
  }
}

void TChampImportSalles::InitialiserValeur() {
  FSalle.Clear();
  FGroupe.Clear();
  TChampImportListe::InitialiserValeur();
}

QString TChampImportSalles::GetGroupe(int32_t APosition) const {
  return APosition >= 0 && APosition < FGroupe.Count() ? Trim(FGroupe.GetVal(APosition)) : QString();
}

// For an item with group "G1" and no room, this returns "G1"; EstGroupeDeSalle is what tells that
// case from a room really named "G1".
QString TChampImportSalles::GetSalle(int32_t APosition) const {
  if (APosition < 0 || APosition >= FSalle.Count()) return {};
  const QString salle = Trim(FSalle.GetVal(APosition));
  return salle.isEmpty() ? GetGroupe(APosition) : salle;
}

bool TChampImportSalles::EstGroupeDeSalle(int32_t APosition) const {
  if (APosition < 0 || APosition >= FSalle.Count()) return false;
  return Trim(FSalle.GetVal(APosition)).isEmpty() && !GetGroupe(APosition).isEmpty();
}

TChampImportCouleurs::TChampImportCouleurs(const QString& ANom, bool AObligatoire, TColor AValDefaut)
    : TChampImportListe(ANom, AObligatoire), FValDefaut(AValDefaut) {}

// An unreadable colour is raised with SEI_ValeurDefaut, whereas a length status from LireListe
// carries SEI_Modification.
void TChampImportCouleurs::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                   bool AAutoCorrection) {
  LireListe(AVal, AFormat, AAutoCorrection);
  QStringList messages;
  for (QString& item : FVal) {
    if (Trim(item).isEmpty()) continue;
    TColor couleur = 0;
    if (TryStrToInt(item, couleur)) continue;
    if (AAutoCorrection)
      item = QString::number(FValDefaut);
    else
      messages.append(EExceptionImportExportFormatCouleur::MessageCouleur(item));
  }
  LeverStatutsListe(TypeSolutionErreurImportation::SEI_ValeurDefaut, TexteListeLu(AVal, AFormat), messages);
}

// A result of 0 is ambiguous: the item "0" gives it too, as do an empty item and a position out of
// range.
TColor TChampImportCouleurs::GetValeur(int32_t APosition) const {
  TColor couleur = 0;
  return TryStrToInt(TChampImportListe::GetValeur(APosition), couleur) ? couleur : 0;
}

// ---------------------------------------------------------------------------
// Families

TChampImportFamille::TChampImportFamille(const QString& ANom, bool AObligatoire, int32_t ALgMaxFamille,
                                         int32_t ALgMaxSousFamille)
    : TChampImportListe(ANom, AObligatoire,
                        ALgMaxFamille + ALgMaxSousFamille > 0 ? ALgMaxFamille + ALgMaxSousFamille + 2
                                                              : ALgMaxFamille + ALgMaxSousFamille),
      FLgMaxFamille(ALgMaxFamille),
      FLgMaxSousFamille(ALgMaxSousFamille) {}

// With maxima 20 and 30 the inherited item maximum is 52, but it is not applied here: a family of
// 25 characters is reported or cut against 20 even if the whole item fits in 52.
void TChampImportFamille::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                  bool AAutoCorrection) {
  const bool parParties = FLgMaxFamille > 0 && FLgMaxSousFamille > 0;
  LireListe(AVal, AFormat, AAutoCorrection, !parParties);
  if (!parParties) return;
  QStringList messages;
  for (QString& item : FVal) {
    QString famille;
    QString sousFamille;
    SeparerFamille(item, famille, sousFamille);
    const bool familleLongue = famille.size() > FLgMaxFamille;
    const bool sousFamilleLongue = sousFamille.size() > FLgMaxSousFamille;
    if (!familleLongue && !sousFamilleLongue) continue;
    if (AAutoCorrection) {
      // Both parts are rebuilt when either is too long; the part that fits is passed through the
      // same cut with its own maximum.
      item = u'<' + CouperTexteChamp(famille, FLgMaxFamille) + u'>' + CouperTexteChamp(sousFamille, FLgMaxSousFamille);
      continue;
    }
    if (familleLongue) messages.append(Format(StatutsImport_RS_ChaineTropLongue(), famille, FLgMaxFamille));
    if (sousFamilleLongue)
      messages.append(Format(StatutsImport_RS_ChaineTropLongue(), sousFamille, FLgMaxSousFamille));
  }
  LeverStatutsListe(TypeSolutionErreurImportation::SEI_Modification, TexteListeLu(AVal, AFormat), messages);
}

// Once composite, the source columns are mapped to the sub-lists, so this field's own FVal says
// nothing about whether values were read.
bool TChampImportFamille::ValeurEstRenseignee() const { return !FVal.isEmpty() || EstComposite(); }

void TChampImportFamille::InitialiserImport(TCorrespondanceImport& ACorresp) {
  FNbCreationFamille = 0;
  FNbCreationSousFamille = 0;
  // The columns of this field, or of the lists a previous run made: they are
  // taken back before the lists go, so that no entry is left pointing at one.
  QStringList colonnes;
  for (int32_t i = 0; i < ACorresp.NbEntrees(); ++i) {
    const TChampImportExport* champ = ACorresp.Champ(i);
    if (champ && (champ == this || champ->PereComposite() == this)) colonnes.append(ACorresp.Cle(i));
  }
  // The keys were gathered beforehand, so the mapping is not changed while it is being walked by
  // index. The same list then serves to map the columns again.
  for (const QString& colonne : colonnes) ACorresp.Associer(colonne, nullptr);
  DeleteTousLesSousChamps();
  // With no column at all, the loop below does nothing and the field stays unmapped, without
  // sub-fields.
  if (colonnes.size() == 1) {
    ACorresp.Associer(colonnes.first(), this);
    return;
  }
  for (const QString& colonne : colonnes) {
    // The field receives ownership of the list through the unique_ptr; the mapping only gets the
    // plain pointer, which is why the next run unmaps it before deleting.
    TChampImportExport* liste = AddSousChamp(std::make_unique<TChampImportListe>(colonne, false, FTailleMax));
    ACorresp.Associer(colonne, liste);
  }
}

void TChampImportFamille::CreerEtAssocierFamilles(uint32_t ARessource) {
  // Set before any call to AssocierValeurFamille, which can read it through NomSousChamp to know
  // which column a value comes from.
  FNomSousChamp = Nom();
  if (!EstComposite()) {
    for (int32_t i = 0; i < NbValeurs(); ++i) AssocierValeurFamille(GetValeur(i), ARessource);
    return;
  }
  for (int32_t s = 0; s < NbSousChamps(); ++s) {
    const auto* liste = dynamic_cast<const TChampImportListe*>(SousChamp(s));
    if (!liste || liste->NbValeurs() == 0) continue;
    FNomSousChamp = liste->Nom();
    for (int32_t i = 0; i < liste->NbValeurs(); ++i) AssocierValeurFamille(liste->GetValeur(i), ARessource);
  }
}

// ---------------------------------------------------------------------------
// Export lists

QString TChampExportListe::JoindreValeurs(int32_t ADebut, int32_t ANombre, QChar ASeparateur, bool ASansVides) const {
  // A separator left at U+0000 is not written.
  const QString entre = ASeparateur.isNull() ? QStringLiteral(" ") : QString(ASeparateur) + u' ';
  QString texte;
  bool premier = true;
  // The sum is done in 64 bits so that a large start plus count cannot overflow before it is
  // limited to the list size.
  const int32_t fin = int32_t(std::min<int64_t>(int64_t(ADebut) + ANombre, FVal.Count()));
  for (int32_t i = std::max(ADebut, 0); i < fin; ++i) {
    const QString item = FVal.GetVal(i);
    if (ASansVides && item.isEmpty()) continue;
    // A flag is used rather than testing whether the text is empty, because a kept empty first
    // item still needs its separator: "" and "a" with ";" give "; a".
    if (!premier) texte += entre;
    texte += item;
    premier = false;
  }
  return texte;
}

// Outside text format AVal is left untouched. With items a and b written one per line, successive
// calls give a, b, then the empty text.
void TChampExportListe::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (!EnFormatTexte(AFormat)) return;
  switch (AFormat.OptionListe()) {
    case TypeFormatExportListe::tfelValeurUnique:
    case TypeFormatExportListe::tfelUneParLigne:
      // The index is -1 until InitialiserValeur or SetCurrentIndex is called, and until then no
      // item is written.
      if (FCurrentIndex >= 0 && FCurrentIndex < FVal.Count())
        AVal = FVal.GetVal(FCurrentIndex++);
      else
        AVal = QString();
      break;
    case TypeFormatExportListe::tfelUneParColonne:
    case TypeFormatExportListe::tfelEnListe:
      AVal = JoindreValeurs(0, FVal.Count(), AFormat.SeparateurListe(), false);
      break;
  }
}

void TChampExportListe::InitialiserValeur() {
  FVal.Clear();
  FCurrentIndex = 0;
  TChampExport::InitialiserValeur();
}

// The cursor is neither read nor moved, so repeated calls give the same cell.
void TChampExportListeSimple::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (EnFormatTexte(AFormat)) AVal = JoindreValeurs(0, FVal.Count(), AFormat.SeparateurListe(), false);
}

void TChampExportListeComplexe::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (!EnFormatTexte(AFormat)) return;
  if (!FAvecUneValeurParLigne) {
    AVal = JoindreValeurs(0, FVal.Count(), AFormat.SeparateurListe(), false);
  } else if (FCurrentIndex >= 0 && FCurrentIndex < FVal.Count()) {
    AVal = FVal.GetVal(FCurrentIndex++);
  } else {
    AVal = QString();
  }
}

TChampExportFamille::TChampExportFamille(const QString& ANom, const QString& AColonne, bool)
    : TChampExportListe(ANom, AColonne, false) {}

// FCurrentIndex becomes the sum of the counts before the chosen family. With counts 2, 1 and 3,
// family 2 starts at item 3.
void TChampExportFamille::SetCurrentFamille(int32_t AValeur) {
  FCurrentIndex = 0;
  if (AValeur < 0 || AValeur >= GetNombreLignes()) {
    FCurrentFamille = 0;
    return;
  }
  FCurrentFamille = AValeur;
  for (int32_t i = 0; i < AValeur; ++i) FCurrentIndex += int32_t(FNbValeursParFamille[std::size_t(i)]);
}

// Must run before SetValeur, which loops up to FNombreFamilles and looks the sub-fields up by
// name. Sub-fields of an earlier call are dropped even when the new layout needs none.
void TChampExportFamille::Initialiser(const TOptionsFormatImportExport& AFormat) {
  FNombreFamilles = InitialiserNombreFamille();
  const QStringList titres = InitialiserSousChamps(AFormat);
  DeleteTousLesSousChamps();
  if (titres.isEmpty() || AFormat.OptionListe() != TypeFormatExportListe::tfelUneParColonne) return;
  for (qsizetype i = 0; i < titres.size(); ++i)
    AddSousChamp(std::make_unique<TChampExportListe>(Nom() + u'#' + QString::number(i + 1), titres[i], false));
}

void TChampExportFamille::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  if (!EnFormatTexte(AFormat)) return;
  if (AFormat.OptionListe() != TypeFormatExportListe::tfelUneParLigne) {
    // Empty values are skipped here, unlike in the one-per-line layout below, where the count of
    // each family includes them.
    AVal = JoindreValeurs(0, FVal.Count(), AFormat.SeparateurListe(), true);
    return;
  }
  if (FCurrentFamille < 0 || FCurrentFamille >= GetNombreLignes()) {
    AVal = QString();
    return;
  }
  const int32_t nombre = int32_t(FNbValeursParFamille[std::size_t(FCurrentFamille)]);
  AVal = JoindreValeurs(FCurrentIndex, nombre, AFormat.SeparateurListe(), false);
  // Both cursors move together, so plain successive calls walk the families. With counts 2 and 1
  // over a, b, c and ";", the lines are "a; b", "c", then the empty text.
  FCurrentIndex = std::min(FCurrentIndex + nombre, FVal.Count());
  ++FCurrentFamille;
}

void TChampExportFamille::SetValeur(const TOptionsFormatImportExport& AFormat, uint32_t ANumRessource,
                                    int32_t ARang) {
  const TypeFormatExportListe disposition = AFormat.OptionListe();
  const bool parColonne = disposition == TypeFormatExportListe::tfelUneParColonne;
  FVal.Clear();
  if (parColonne)
    for (int32_t s = 0; s < NbSousChamps(); ++s)
      if (auto* liste = dynamic_cast<TChampExportListe*>(SousChamp(s))) liste->Val().Clear();
  FCurrentIndex = 0;
  FCurrentFamille = 0;
  FNbValeursParFamille.clear();
  // Everything has been cleared by now, so resource 0 leaves an empty field with no lines.
  if (ANumRessource == 0) return;

  const auto ajouter = [](TypeListeString& AListe, const QStringList& AValeurs) {
    for (const QString& valeur : AValeurs) AListe.Append(valeur);
  };
  // The per-family counts stay empty in this layout, so GetNombreLignes returns 0.
  if (disposition == TypeFormatExportListe::tfelValeurUnique) {
    if (FNombreFamilles < 1) return;
    const QStringList valeurs = GetValeurParRang(ANumRessource, ARang);
    if (!(FQueRenseignees && valeurs.isEmpty())) ajouter(FVal, valeurs);
    return;
  }
  for (int32_t rang = 1; rang <= FNombreFamilles; ++rang) {
    const QStringList valeurs = GetValeurParRang(ANumRessource, rang);
    if (FQueRenseignees && valeurs.isEmpty()) continue;
    ajouter(FVal, valeurs);
    if (disposition == TypeFormatExportListe::tfelUneParLigne && !valeurs.isEmpty())
      FNbValeursParFamille.push_back(uint32_t(valeurs.size()));
    if (parColonne) {
      // This name must be built exactly as in Initialiser, since it is the only link between a
      // rank and its column. A rank without a matching sub-field goes into FVal alone.
      const QString nom = Nom() + u'#' + QString::number(rang);
      for (int32_t s = 0; s < NbSousChamps(); ++s) {
        auto* liste = dynamic_cast<TChampExportListe*>(SousChamp(s));
        if (liste && liste->Nom() == nom) ajouter(liste->Val(), valeurs);
      }
    }
  }
}

KS_CLASSE_DEFINIE(TChampImportListe)
KS_CLASSE_DEFINIE(TChampImportListeDate)
KS_CLASSE_DEFINIE(TChampImportSalles)
KS_CLASSE_DEFINIE(TChampImportCouleurs)
KS_CLASSE_DEFINIE(TChampImportFamille)
KS_CLASSE_DEFINIE(TChampExportListe)
KS_CLASSE_DEFINIE(TChampExportListeSimple)
KS_CLASSE_DEFINIE(TChampExportListeComplexe)
KS_CLASSE_DEFINIE(TChampExportFamille)

}  // namespace ks

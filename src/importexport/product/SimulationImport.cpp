/*
 * Previews an import cell by cell, and an export as a table of texts. ExecuterApercuImport resets
 * the view, checks the mapping, then runs a TImportSimulation that reads each column as plain
 * text, adds one line per tuple to the view and passes the values to the fields of the real
 * import. Their errors come back through a handler and become a status and a message on a cell:
 * cell 0 stands for the whole line, cell p + 1 for the column at position p. Mapping errors are
 * gathered apart and laid over the lines afterwards. The export target and the selectable source
 * work independently of this path.
 */
#include "importexport/product/SimulationImport.h"

#include "core/options/Proprietes.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/FormateursDuree.h"
#include "importexport/engine/SourceImportTxt.h"

namespace ks {

// The %s and %d are filled by position from the arguments of Format, so a text whose placeholders
// change order needs its call changed too. HorsBornes, for example, takes the value, a line break,
// the minimum and the maximum.
KS_CHAINE_RESSOURCE(SimulationImport, ChampObligatoireNonSpecifie, "Le champ obligatoire %s n'est pas spécifié")
KS_CHAINE_RESSOURCE(SimulationImport, ChampsObligatoiresNonSpecifies,
                    "Les champs obligatoires %s ne sont pas spécifiés")
KS_CHAINE_RESSOURCE(SimulationImport, ChampObligatoireVide, "Le champ obligatoire \"%s\" est vide")
KS_CHAINE_RESSOURCE(SimulationImport, ChampsComplementairesManquants,
                    "Champ(s) complémentaire(s) \"%s\" manquant(s) ou vide(s)")
KS_CHAINE_RESSOURCE(SimulationImport, ProblemeCorrespondance, "Problème de correspondance")
KS_CHAINE_RESSOURCE(SimulationImport, ErreurNonRepertoriee, "Erreur non répertoriée. La ligne sera ignorée")
KS_CHAINE_RESSOURCE(SimulationImport, TropLongue,
                    "La valeur \"%s\" est trop longue (%d caractères pour %d caractères maximum)")
KS_CHAINE_RESSOURCE(SimulationImport, TropCourte,
                    "La valeur \"%s\" n'est pas assez longue (%d caractères pour %d caractères minimum)")
KS_CHAINE_RESSOURCE(SimulationImport, HorsBornes,
                    "La valeur \"%s\" est hors bornes.%sElle doit être supérieure ou égale à %s et inférieure ou "
                    "égale à %s.")
KS_CHAINE_RESSOURCE(SimulationImport, ChaineVide, "Le champ est vide et sera remplacé par la valeur par défaut")
KS_CHAINE_RESSOURCE(SimulationImport, Enumere, "La valeur doit appartenir à la liste de valeurs suivantes : %s %s")
KS_CHAINE_RESSOURCE(SimulationImport, DureeIncorrecte,
                    "La valeur \"%s\" ne peut être convertie en durée.%sExemples corrects : 1%s15 pour 75 minutes ou "
                    "1%s25 pour 85 minutes.")
KS_CHAINE_RESSOURCE(SimulationImport, DureeMultiple, "La durée doit être un multiple du pas horaire %s")
KS_CHAINE_RESSOURCE(SimulationImport, FormatDate, "Le format de date est incorrect.%sExemple correct : %s")
KS_CHAINE_RESSOURCE(SimulationImport, FormatTime, "Le format d'heure est incorrect.%sExemple correct : %s")
KS_CHAINE_RESSOURCE(SimulationImport, FormatEntier, "La valeur \"%s\" n'est pas un nombre entier valide.")
KS_CHAINE_RESSOURCE(SimulationImport, FormatDouble, "La valeur \"%s\" n'est pas un nombre réel valide.")
KS_CHAINE_RESSOURCE(SimulationImport, Trim,
                    "Les espaces présents au début ou à la fin seront supprimés.%s\"%s\" devient \"%s\"")
KS_CHAINE_RESSOURCE(SimulationImport, FiltreTexte, "Fichier texte")
KS_CHAINE_RESSOURCE(SimulationImport, FiltreCSV, "Fichier CSV")
KS_CHAINE_RESSOURCE(SimulationImport, FiltreAutre, "Autre format texte")

using enum TypeSolutionErreurImportation;

namespace {


QString Guillemets(const QString& ATexte) { return u'"' + ATexte + u'"'; }

// The value a status names, without the quotes some statuses add.
QString ValeurSansGuillemets(const QString& AValeur) {
  // The size test keeps a lone quote from counting as both the opening and the closing one. Just
  // the outer pair goes: "ab" in quotes has 4 characters and gives the 2 from index 1.
  if (AValeur.size() >= 2 && AValeur.front() == u'"' && AValeur.back() == u'"') return AValeur.mid(1, AValeur.size() - 2);
  return AValeur;
}

}  // namespace

// ---------------------------------------------------------------------------
// TViewImportSimulation

TViewImportSimulation::TViewImportSimulation(TypeSourceImport ATypeSource) : FTypeSource(ATypeSource) {
  // Only separated text and the clipboard get a source view. For the other types FViewSource stays
  // null, and the methods below that need it test for that and do nothing.
  if (ATypeSource == TypeSourceImport::tsiTexteAvecSeparateur || ATypeSource == TypeSourceImport::tsiClipboard)
    FViewSource = std::make_unique<TViewSourceImportTxt>();
}

TViewImportSimulation::~TViewImportSimulation() {
  // The source view holds a plain pointer to the source; it is cleared first so that the order in
  // which the members are destroyed does not matter.
  if (FViewSource) FViewSource->SetSource(nullptr);
}

TViewSourceImportTxt* TViewImportSimulation::GetViewSourceTxt() const {
  // Gives null both when there is no source view and when it is of another kind, so callers need
  // one test for the two cases.
  return dynamic_cast<TViewSourceImportTxt*>(FViewSource.get());
}

QString TViewImportSimulation::GetExtensionSource() const {
  return FTypeSource == TypeSourceImport::tsiTexteAvecSeparateur ? QStringLiteral("txt") : QString();
}

// The filters are for files, so the clipboard gets an empty list although it shares the text view.
std::vector<TypeFiltreFichier> TViewImportSimulation::GetFiltreSource() const {
  if (FTypeSource != TypeSourceImport::tsiTexteAvecSeparateur) return {};
  return {{SimulationImport_RS_FiltreTexte(), QStringLiteral(".txt")},
          {SimulationImport_RS_FiltreCSV(), QStringLiteral(".csv")},
          {SimulationImport_RS_FiltreAutre(), QStringLiteral(".*")}};
}

// Nothing is read here: the stream is used at the next InitSourceImport, and it must live as long
// as the source built on it.
void TViewImportSimulation::SetFichier(TStream* AStream, const QString& ANomFichier) {
  FStream = AStream;
  FNomFichier = ANomFichier;
}

void TViewImportSimulation::InitSourceImport(bool AEnSimulation) {
  // The view lets go of the old source before that source is destroyed; in the other order it
  // would point to freed memory for a while. Every early return below therefore leaves the view
  // without a source.
  if (FViewSource) FViewSource->SetSource(nullptr);
  FSourcePossedee.reset();
  TViewSourceImportTxt* vueTxt = GetViewSourceTxt();
  if (!vueTxt) return;
  // Created once and kept from one call to the next, because the source is built on a reference to
  // these options.
  if (!FOptionsFormat) FOptionsFormat = std::make_unique<TOptionsFormatImportExport>();
  // The number of lines to skip counts only when the header option is on: with 3 lines set but the
  // option off, 0 is passed.
  const int32_t lignesIgnorees = vueTxt->AvecEntete() ? vueTxt->NePasImporterXPremieresLignes() : 0;
  std::unique_ptr<TSourceImportTxt> source;
  if (FTypeSource == TypeSourceImport::tsiTexteAvecSeparateur) {
    if (!FStream) return;
    source = std::make_unique<TSourceImportTxt>(*FStream, vueTxt->Separateur(), lignesIgnorees, *FOptionsFormat,
                                                nullptr);
  } else {
    source = std::make_unique<TSourceImportClipboard>(vueTxt->Separateur(), lignesIgnorees, *FOptionsFormat);
  }
  // A preview stops at the number of lines the view asks for, while a real import passes -1, the
  // value that LireOptions also uses for seeing everything.
  source->SetNombreTuplesAImporter(AEnSimulation ? FViewSource->NombreLignesASimuler() : -1);
  FSourcePossedee = std::move(source);
  // The view gets the bare pointer and FSourcePossedee keeps the ownership, so the next call or
  // the destructor has to detach the view first.
  FViewSource->SetSource(FSourcePossedee.get());
}

void TViewImportSimulation::LireOptions(const TProprietes& AProprietes) {
  if (TViewSourceImportTxt* vueTxt = GetViewSourceTxt()) {
    vueTxt->SetAvecEntete(AProprietes.Get(QStringLiteral("AVECENTETE"), true));
    vueTxt->SetNePasImporterXPremieresLignes(AProprietes.Get(QStringLiteral("LIGNESENTETE"), int32_t(1)));
    // The separator is stored as its UTF-16 code: 59 gives ";", and the default 9 is the tab. A
    // code outside 1 to 65535, such as 0 or 70000, falls back to the tab too.
    const int32_t code = AProprietes.Get(QStringLiteral("SEPARATEUR"), int32_t(9));
    vueTxt->SetSeparateur(code > 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar(u'\t'));
  }
  if (FViewSource) {
    // The option is a yes or no: yes becomes -1, no becomes a preview of 10 lines.
    FViewSource->SetNombreLignesASimuler(AProprietes.Get(QStringLiteral("TOUTVOIR"), false) ? -1 : 10);
    FViewSource->SetMasquerChampsIgnores(AProprietes.Get(QStringLiteral("MASQUERIGNORE"), false));
  }
}

// Writes under the same keys and with the same types as LireOptions reads, so the two must change
// together. The line limit is reduced to its sign: -1 is saved as true, 10 as false.
void TViewImportSimulation::EcrireOptions(TProprietes& AProprietes) const {
  if (TViewSourceImportTxt* vueTxt = GetViewSourceTxt()) {
    AProprietes.Affecter(QStringLiteral("AVECENTETE"), TypeValeurProp(vueTxt->AvecEntete()));
    AProprietes.Affecter(QStringLiteral("LIGNESENTETE"), TypeValeurProp(vueTxt->NePasImporterXPremieresLignes()));
    AProprietes.Affecter(QStringLiteral("SEPARATEUR"), TypeValeurProp(int32_t(vueTxt->Separateur().unicode())));
  }
  if (FViewSource) {
    AProprietes.Affecter(QStringLiteral("TOUTVOIR"), TypeValeurProp(FViewSource->NombreLignesASimuler() < 0));
    AProprietes.Affecter(QStringLiteral("MASQUERIGNORE"), TypeValeurProp(FViewSource->MasquerChampsIgnores()));
  }
}

void TViewImportSimulation::LireOptionsTable(TProprietes&, const QString&) {}
void TViewImportSimulation::EcrireOptionsTable(TProprietes&, const QString&) const {}

// Must come before the mapping check and the run, since both add to the counts and the message
// cleared here. The mapping is kept as a bare pointer and has to outlive the calls that look up
// columns. Dropping FOrdreInfos also makes the next tuple the first line again.
void TViewImportSimulation::InitSimulation(TCorrespondanceImport* ACorres) {
  FCorrespondance = ACorres;
  FOrdreInfos.reset();
  FListInfosVisualisation.clear();
  FNbChampsObligatoiresManquants = 0;
  FErreursCorrespondance = false;
  FMsgErreurCorrespondance.clear();
}

// ANbCellules includes cell 0, the one of the whole line. The index returned counts from 0.
int32_t TViewImportSimulation::AjouterLigne(int32_t ANbCellules) {
  FListInfosVisualisation.push_back(std::make_unique<TInfosVisualisationLigne>(ANbCellules));
  return GetNbLignes() - 1;
}

void TViewImportSimulation::SetOrdreColonne(const QString& AChampSource, int32_t APosition) {
  if (!FOrdreInfos) FOrdreInfos.emplace();
  // The first position given to a column stays: a second call with the same name, even in another
  // case, changes nothing.
  if (PositionColonne(AChampSource) < 0) FOrdreInfos->emplace_back(AChampSource, APosition);
}

// The position counts from 0 among the source columns, and -1 covers both an unknown name and an
// order not yet created. The cell of the column is one further, as cell 0 is the line's.
int32_t TViewImportSimulation::PositionColonne(const QString& AChampSource) const {
  if (!FOrdreInfos) return -1;
  for (const auto& [nom, position] : *FOrdreInfos)
    if (nom.compare(AChampSource, Qt::CaseInsensitive) == 0) return position;
  return -1;
}

// ARow counts from 0 here, whereas GetInfosChamp counts from 1. A row out of range is ignored.
// With an empty or unknown column, or a line too short to hold it, the status goes to cell 0, so
// it is shown for the whole line and not lost. A column at position 2 writes cell 3. The last call
// on a cell replaces the earlier ones.
void TViewImportSimulation::SetInfosChamp(const QString& AChampSource, int32_t ARow, const QString& AMessage,
                                          TypeSolutionErreurImportation ASolution) {
  if (ARow < 0 || ARow >= GetNbLignes()) return;
  TInfosVisualisationLigne& ligne = Ligne(ARow);
  int32_t cellule = 0;
  if (!AChampSource.isEmpty()) {
    const int32_t position = PositionColonne(AChampSource);
    if (position >= 0 && position + 1 < ligne.NbCellules()) cellule = position + 1;
  }
  ligne.Cellule(cellule).Solution = ASolution;
  ligne.Cellule(cellule).StrMessage = AMessage;
}

// ARow counts from 1, so row 1 reads the line of index 0, and row 0 gives SEI_OK with empty texts.
// The outputs are reset first, which lets each early return leave a defined answer.
void TViewImportSimulation::GetInfosChamp(const QString& AChampSource, int32_t ARow, QString& AMessage,
                                          TypeSolutionErreurImportation& ASolution, QString& AValeur) const {
  AMessage.clear();
  ASolution = SEI_OK;
  AValeur.clear();
  if (!FOrdreInfos || ARow < 1 || ARow > GetNbLignes()) return;
  const TInfosVisualisationLigne& ligne = *FListInfosVisualisation[std::size_t(ARow - 1)];
  const int32_t position = PositionColonne(AChampSource);
  const bool avecColonne = position >= 0 && position + 1 < ligne.NbCellules();
  if (avecColonne) AValeur = ligne.Cellule(position + 1).Valeur;
  const TypeInfosVisualisationCellule& celluleLigne = ligne.Cellule(0);
  // A status on the whole line hides those of its cells: if cell 0 is not SEI_OK, each column of
  // the line gets that status and message. The value read above is still the column's own.
  if (celluleLigne.Solution != SEI_OK || !avecColonne) {
    ASolution = celluleLigne.Solution;
    AMessage = celluleLigne.StrMessage;
  } else {
    ASolution = ligne.Cellule(position + 1).Solution;
    AMessage = ligne.Cellule(position + 1).StrMessage;
  }
}

QString TViewImportSimulation::LibelleChampParPath(const QString& APath) const {
  QString libelle;
  if (FViewTable) libelle = FViewTable->GetLibelleChampParNom(APath, false);
  // Without a label from the table the last part of the path is used: "A~B" gives "B". With no "~"
  // lastIndexOf gives -1, so the cut starts at 0 and keeps the whole path.
  if (libelle.isEmpty()) libelle = APath.mid(APath.lastIndexOf(u'~') + 1);
  return libelle;
}

QString TViewImportSimulation::LibelleChamp(const TChampImportExport* AChamp) const {
  // Callers pass the result of a dynamic_cast directly, so a sender that is not a field arrives
  // here as null and gives an empty label.
  if (!AChamp) return {};
  QString path = AChamp->GetPath();
  if (FViewTable && FViewTable->Table()) {
    // The path the table knows for the field's name wins over the field's own path; the latter
    // serves when the table finds none.
    const QString trouve = FViewTable->Table()->GetPathChampParNomRef(AChamp->Nom());
    if (!trouve.isEmpty()) path = trouve;
  }
  return LibelleChampParPath(path);
}

// An empty answer is a normal case: SetInfosChamp then writes on the whole line. It happens for a
// null sender, for one that is not a field, and before InitSimulation has given the mapping.
QString TViewImportSimulation::ColonneDe(const TObject* ASender) const {
  const auto* champ = dynamic_cast<const TChampImportExport*>(ASender);
  if (!champ || !FCorrespondance) return {};
  return FCorrespondance->ChampSourceOf(champ);
}

// Nothing is written to the lines here, as the mapping is checked before they exist. The names are
// gathered in FMsgErreurCorrespondance for AppliquerErreurCorrespondance.
void TViewImportSimulation::HandlerErreurImportCorrespondance(TypeCodeValidationImportExport ACode, TObject* ASender,
                                                              const EExceptionImportExport*, int32_t,
                                                              const QStringList&) {
  if (ACode == CIE_ChampObligatoireAbsent) {
    if (const auto* champ = dynamic_cast<const TChampImportExport*>(ASender)) {
      // A group counts as one missing field however many sub-fields it names, and this count picks
      // the singular or the plural sentence later. Missing A, then a group of B and C, gives 2 and
      // the text "A", "B ou C", each in its quotes.
      ++FNbChampsObligatoiresManquants;
      if (!FMsgErreurCorrespondance.isEmpty()) FMsgErreurCorrespondance += QStringLiteral(", ");
      QString libelle;
      if (champ->EstComposite() && !champ->AUnFilsDirectObligatoire()) {
        // An at-least-one-of group: any of its sub-fields will do.
        QStringList libelles;
        for (int32_t i = 0; i < champ->NbSousChamps(); ++i) libelles.append(LibelleChamp(champ->SousChamp(i)));
        libelle = libelles.join(QStringLiteral(" ou "));
      } else {
        libelle = LibelleChamp(champ);
      }
      FMsgErreurCorrespondance += Guillemets(libelle);
    }
  }
  // Any code marks the mapping as faulty, even one that adds no field name to the message.
  FErreursCorrespondance = true;
}

// Turns a tuple number counted from 1 into a row counted from 0, adding the lines still lacking so
// that a tuple that never reached ValiderTuple can carry a status. With 2 lines present, tuple 4
// adds two and gives 3. A number of 0 adds nothing and gives -1, which SetInfosChamp ignores.
int32_t TViewImportSimulation::LigneDuTuple(int32_t ANumeroTuple) {
  const int32_t nbCellules = FCorrespondance ? FCorrespondance->NbChampsSources() + 1 : 1;
  while (ANumeroTuple > GetNbLignes()) AjouterLigne(nbCellules);
  return ANumeroTuple - 1;
}

void TViewImportSimulation::HandlerErreurImportSimulation(TypeCodeValidationImportExport ACode, TObject* ASender,
                                                          const EExceptionImportExport* AExcept, int32_t ANumeroTuple,
                                                          const QStringList& AListeChamps) {
  // The errors forwarded by ValiderTuple carry the preview's row, counted from 0, so the number
  // serves directly. The cases that go through LigneDuTuple take it as a tuple number counted from
  // 1.
  const int32_t row = ANumeroTuple;
  switch (ACode) {
    case CIE_ChampObligatoireAbsent:
      // The empty column name puts the status on the whole line: no solution exists for it, and it
      // hides the statuses of the cells.
      SetInfosChamp({}, row,
                    Format(SimulationImport_RS_ChampObligatoireVide(),
                           LibelleChamp(dynamic_cast<TChampImportExport*>(ASender))),
                    SEI_PasDeSolution);
      return;
    case CIE_ChampsDuGroupeManquants: {
      QStringList libelles;
      for (const QString& path : AListeChamps) libelles.append(LibelleChampParPath(path));
      // The status goes to the sender's column when it has one, so the other cells of the line
      // keep their own statuses.
      SetInfosChamp(ColonneDe(ASender), row,
                    Format(SimulationImport_RS_ChampsComplementairesManquants(), libelles.join(QStringLiteral(", "))),
                    SEI_AIgnorer);
      return;
    }
    case CIE_ChampVideDansGroupe:
      SetInfosChamp(ColonneDe(ASender), row,
                    Format(SimulationImport_RS_ChampObligatoireVide(),
                           LibelleChamp(dynamic_cast<TChampImportExport*>(ASender))),
                    SEI_AIgnorer);
      return;
    case 4:
      // Code 4 is the one ValiderTuple uses for a caught exception; the text and the column are
      // chosen from the exception's class.
      if (AExcept) DispatcherException(*AExcept, ASender, row);
      return;
    case 5: {
      // Handled as a mapping error though it arrives during the run: it joins the count and the
      // message of the mapping check, and no line shows it until AppliquerErreurCorrespondance.
      // The paths become one quoted choice, joined by "ou".
      ++FNbChampsObligatoiresManquants;
      FErreursCorrespondance = true;
      if (!FMsgErreurCorrespondance.isEmpty()) FMsgErreurCorrespondance += QStringLiteral(", ");
      QStringList libelles;
      for (const QString& path : AListeChamps) libelles.append(LibelleChampParPath(path));
      FMsgErreurCorrespondance += Guillemets(libelles.join(QStringLiteral(" ou ")));
      return;
    }
    case CIE_CorrespondanceIncomplete:
      DispatcherException(EExceptionImportExport(SimulationImport_RS_ProblemeCorrespondance()), ASender, row);
      return;
    case CIE_ErreurLectureTuple:
      // The tuple may have no line in the preview yet, so LigneDuTuple makes sure of one before
      // the status is set.
      SetInfosChamp({}, LigneDuTuple(ANumeroTuple), {}, SEI_PasDeSolution);
      return;
    case CIE_ValeursObligatoiresManquantes: {
      // The run reports the source as sender: the missing fields' labels
      // are named when given, else the sender's.
      QString libelle;
      if (const auto* champ = dynamic_cast<const TChampImportExport*>(ASender)) {
        libelle = LibelleChamp(champ);
      } else {
        QStringList libelles;
        for (const QString& path : AListeChamps) libelles.append(LibelleChampParPath(path));
        libelle = libelles.join(QStringLiteral(", "));
      }
      SetInfosChamp({}, LigneDuTuple(ANumeroTuple), Format(SimulationImport_RS_ChampObligatoireVide(), libelle),
                    SEI_PasDeSolution);
      return;
    }
    case CIE_TupleRefuse:
      SetInfosChamp({}, LigneDuTuple(ANumeroTuple), {}, SEI_PasDeSolution);
      return;
    case 33:
      SetInfosChamp(ColonneDe(ASender), row, AListeChamps.join(QStringLiteral("\r\n")), SEI_AIgnorer);
      return;
    case 35:
      // Without any text the code changes nothing, so a status already on the line stays.
      if (!AListeChamps.isEmpty())
        SetInfosChamp({}, row, AListeChamps.join(QStringLiteral("\r\n")), SEI_PasDeSolution);
      return;
    // An unknown code still marks the line, with a general message. The exception built here
    // carries no status, so DispatcherException puts it on cell 0.
    default:
      DispatcherException(EExceptionImportExport(SimulationImport_RS_ErreurNonRepertoriee()), ASender, row);
      return;
  }
}

// Turns an exception into a message and a place in the grid. The tests run from top to bottom and
// the first class that matches wins, so a class derived from another one tested here must come
// before it.
void TViewImportSimulation::DispatcherException(const EExceptionImportExport& AExcept, TObject* ASender,
                                                int32_t ARow) {
  const QString crlf = SautDeLigneStatut();
  const auto* statut = dynamic_cast<const EExceptionImportStatut*>(&AExcept);
  if (!statut) {
    // An exception without a status names neither a value nor a solution, so its message goes to
    // the whole line as it is.
    SetInfosChamp({}, ARow, AExcept.Message(), SEI_PasDeSolution);
    return;
  }
  const QString colonne = ColonneDe(ASender);
  const TypeSolutionErreurImportation solution = statut->Solution();
  const QString valeur = statut->Valeur();
  auto colonneOuLigne = [&](const QString& AMessage) { SetInfosChamp(colonne, ARow, AMessage, solution); };
  const TFormatSettings& reglages = TChampImportExport::FormatSettings();

  if (const auto* e = dynamic_cast<const EExceptionImportExportChaineTropLongue*>(statut)) {
    colonneOuLigne(Format(SimulationImport_RS_TropLongue(), valeur, int32_t(valeur.size()), e->LongueurMax()));
  } else if (const auto* e = dynamic_cast<const EExceptionImportExportChaineTropCourte*>(statut)) {
    colonneOuLigne(Format(SimulationImport_RS_TropCourte(), valeur, int32_t(valeur.size()), e->LongueurMin()));
  } else if (const auto* e = dynamic_cast<const EExceptionImportExportHorsBornes*>(statut)) {
    colonneOuLigne(Format(SimulationImport_RS_HorsBornes(), valeur, crlf, e->ValMin(), e->ValMax()));
  } else if (dynamic_cast<const EExceptionImportExportChaineObligatoireVide*>(statut)) {
    // An empty mandatory value condemns the whole line, hence no column. Without a sender there is
    // no field to name, and the value carried by the exception takes the place of the label.
    SetInfosChamp({}, ARow,
                  Format(SimulationImport_RS_ChampObligatoireVide(),
                         ASender ? LibelleChamp(dynamic_cast<TChampImportExport*>(ASender)) : valeur),
                  solution);
  } else if (dynamic_cast<const EExceptionImportExportChaineVide*>(statut)) {
    colonneOuLigne(SimulationImport_RS_ChaineVide());
  } else if (dynamic_cast<const EExceptionImportExportEnumere*>(statut)) {
    colonneOuLigne(Format(SimulationImport_RS_Enumere(), crlf, valeur));
  } else if (dynamic_cast<const EExceptionImportExportDureeIncorrecte*>(statut)) {
    // The two examples of the text are completed with separators the user may type: if the hour
    // symbol is "h" and the time separator ":", they read 1h15 and 1:25.
    colonneOuLigne(Format(SimulationImport_RS_DureeIncorrecte(), valeur, crlf, SymbolesDuree().Heures,
                          QString(reglages.TimeSeparator)));
  } else if (const auto* e = dynamic_cast<const EExceptionImportExportDureeMultiplePasHoraire*>(statut)) {
    colonneOuLigne(Format(SimulationImport_RS_DureeMultiple(), e->PasHoraire()));
  } else if (dynamic_cast<const EExceptionImportExportFormatDate*>(statut)) {
    // Today's date, written with the import's own settings, serves as the example, so the format
    // shown is the one these settings produce.
    colonneOuLigne(Format(SimulationImport_RS_FormatDate(), crlf, DateToStr(Today(), reglages)));
  } else if (dynamic_cast<const EExceptionImportExportFormatTime*>(statut)) {
    colonneOuLigne(Format(SimulationImport_RS_FormatTime(), crlf, TimeToStr(Now(), reglages)));
  } else if (dynamic_cast<const EExceptionImportExportFormatEntier*>(statut)) {
    colonneOuLigne(Format(SimulationImport_RS_FormatEntier(), valeur));
  } else if (dynamic_cast<const EExceptionImportExportFormatDouble*>(statut)) {
    colonneOuLigne(Format(SimulationImport_RS_FormatDouble(), valeur));
  } else if (dynamic_cast<const EExceptionImportExportTrim*>(statut)) {
    // The outer quotes must go before the trimming, or the blanks would lie inside them and Trim
    // would find none to remove. The text adds its own quotes around both values.
    const QString brute = ValeurSansGuillemets(valeur);
    colonneOuLigne(Format(SimulationImport_RS_Trim(), crlf, brute, Trim(brute)));
  } else if (solution < SEI_PasDeSolution && ASender) {
    colonneOuLigne(statut->Message());
  } else {
    SetInfosChamp({}, ARow, statut->Message(), solution);
  }
}

void TViewImportSimulation::AppliquerErreurCorrespondance() {
  // Nothing is done when the mapping raised no error, so the statuses of the lines stay as the run
  // left them.
  if (!FErreursCorrespondance && FNbChampsObligatoiresManquants <= 0) return;
  const QString message =
      Format(FNbChampsObligatoiresManquants == 1 ? SimulationImport_RS_ChampObligatoireNonSpecifie()
                                                 : SimulationImport_RS_ChampsObligatoiresNonSpecifies(),
             FMsgErreurCorrespondance);
  // Written on cell 0 of each line, in place of any earlier line status: as cell 0 hides the
  // others, every column then shows that the import is impossible.
  for (int32_t ligne = 0; ligne < GetNbLignes(); ++ligne) SetInfosChamp({}, ligne, message, SEI_ImportImpossible);
}

// The function returned keeps a bare pointer to this view, so it must not be called once the view
// is destroyed. The same holds for HandlerSimulation.
TypeHandlerImportExport TViewImportSimulation::HandlerCorrespondance() {
  return [this](TypeCodeValidationImportExport ACode, TObject* ASender, const EExceptionImportExport* AExcept,
                int32_t ANumero, const QStringList& AListe) {
    HandlerErreurImportCorrespondance(ACode, ASender, AExcept, ANumero, AListe);
  };
}

TypeHandlerImportExport TViewImportSimulation::HandlerSimulation() {
  return [this](TypeCodeValidationImportExport ACode, TObject* ASender, const EExceptionImportExport* AExcept,
                int32_t ANumero, const QStringList& AListe) {
    HandlerErreurImportSimulation(ACode, ASender, AExcept, ANumero, AListe);
  };
}

// ---------------------------------------------------------------------------
// TImportSimulation

TImportSimulation::TImportSimulation(TImport& AImportASimuler, TCorrespondanceImport& ACorrespondance,
                                     TViewImportSimulation& AViewSimulation)
    : TImport(AImportASimuler.BaseXi()),
      FImportASimuler(AImportASimuler),
      FCorrespondance(ACorrespondance),
      FCorrespondanceSimu(std::make_unique<TCorrespondanceImport>(true)),
      FViewSimulation(AViewSimulation) {
  FEnSimulation = true;
}

TImportSimulation::~TImportSimulation() = default;

// Declares one text field per source column, in the order of the mapping. ValiderTuple relies on
// that order to match field i with column i, and on the single class for its static_cast.
void TImportSimulation::DeclarerChamps() {
  for (int32_t i = 0; i < FCorrespondance.NbChampsSources(); ++i) {
    const QString colonne = FCorrespondance.GetChampSource(i);
    auto champ = std::make_unique<TChampImportString>(colonne, false);
    // No trimming and no refusal of empty texts: the value must reach the real field as it was
    // read, or the real field could not report the blanks or the empty text itself.
    champ->SetTrim(false);
    champ->SetAccepterChaineVide(true);
    FCorrespondanceSimu->Associer(colonne, Declarer(std::move(champ)));
  }
}

int32_t TImportSimulation::LancerImportSimulation(TSourceImport& ASource,
                                                  const TypeHandlerImportExport& AHandlerErreur) {
  // Points into the source, which must stay alive for the run: ValiderTuple reads these options
  // for each value.
  FOptions = &ASource.GetOptionsFormat();
  const bool avant = FImportASimuler.EnSimulation();
  FImportASimuler.SetEnSimulation(true);
  // The destructor puts the previous mode back even when the run throws, so the real import does
  // not stay in simulation.
  struct TRetablir {
    TImport& Import;
    bool Valeur;
    ~TRetablir() { Import.SetEnSimulation(Valeur); }
  } retablir{FImportASimuler, avant};
  const int32_t lignesAvant = FViewSimulation.GetNbLignes();
  // Runs on the mapping of the text fields, not on the real one. ValiderTuple makes the link
  // between the two by column name.
  LancerImport(ASource, *FCorrespondanceSimu, AHandlerErreur);
  return FViewSimulation.GetNbLignes() - lignesAvant;
}

void TImportSimulation::InitialiserImport(TCorrespondanceImport&) {
  // The mapping received is that of the text fields, so the real import is given its own instead.
  FImportASimuler.InitialiserImport(FCorrespondance);
}

// Adds a line, then tests the tuple with the real fields in three steps: each value alone, the
// dependencies between fields, then the check of the whole tuple by the real import. An error in
// one step does not stop the next, so one line can show several. The result is true in every case:
// a refusal shows in the cells only.
bool TImportSimulation::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                                     const TypeHandlerImportExport& AHandlerErreur) {
  TViewImportSimulation& vue = FViewSimulation;
  // The column order does not exist until the first tuple, so its absence marks the first line. It
  // has to be created before any cell is written by column name, as SetInfosChamp would otherwise
  // use cell 0.
  const bool premiereLigne = !vue.AOrdreInfos();
  if (premiereLigne) vue.CreerOrdreInfos();
  // Done for each tuple before any value is set, so that the real fields do not start from the
  // previous tuple.
  FImportASimuler.InitialiserChamps();
  const int32_t nb = GetNbChamps();
  const int32_t row = vue.AjouterLigne(nb + 1);
  // This reference stays valid when a handler adds lines, because the list holds pointers to the
  // lines and not the lines themselves.
  TInfosVisualisationLigne& ligne = vue.Ligne(row);
  auto signaler = [&](TObject* ASender, const EExceptionImportExport& e) {
    if (AHandlerErreur) AHandlerErreur(4, ASender, &e, row, {});
  };

  for (int32_t i = 0; i < nb; ++i) {
    auto* champSimu = static_cast<TChampImportString*>(GetChamp(i));
    // The raw text is stored before the conversion, so the preview shows it even when the real
    // field refuses it.
    ligne.Cellule(i + 1).Valeur = champSimu->Val();
    const QString colonne = ACorresp.GetChampSource(i);
    if (premiereLigne) vue.SetOrdreColonne(colonne, i);
    TChampImport* reel = FCorrespondance.GetAssocie(colonne);
    // A column may be read without being bound to a field: its text is shown, and nothing is
    // checked.
    if (!reel) continue;
    try {
      reel->SetFrom(QVariant(champSimu->Val()), *FOptions, FCorrespondance.AutoCorrection());
    } catch (const EExceptionImportStatut& e) {
      // Reported with the real field as sender: the mapping under
      // simulation finds its column, and the messages name its label.
      signaler(reel, e);
    } catch (const Exception& e) {
      // An exception without a status has no column to go to and marks the whole line; the loop
      // goes on with the next column.
      ligne.Cellule(0).Solution = SEI_PasDeSolution;
      ligne.Cellule(0).StrMessage = e.Message();
    } catch (const std::exception& e) {
      ligne.Cellule(0).Solution = SEI_PasDeSolution;
      ligne.Cellule(0).StrMessage = QString::fromUtf8(e.what());
    }
  }
  // A second pass, because a dependency can concern a column further right: each field must have
  // its value before the first check.
  for (int32_t i = 0; i < nb; ++i) {
    if (TChampImport* reel = FCorrespondance.GetAssocie(ACorresp.GetChampSource(i)))
      reel->VerificationDependances(AHandlerErreur, row);
  }
  // The table reports about the tuple by its line number; the cells take
  // the preview's row.
  TypeHandlerImportExport handlerLigne;
  // Stays empty when there is no handler, so that the real import does not receive a function that
  // would call an empty one. It refers to AHandlerErreur and must not be kept after this call.
  if (AHandlerErreur)
    handlerLigne = [&AHandlerErreur, row](TypeCodeValidationImportExport ACode, TObject* ASender,
                                          const EExceptionImportExport* AExcept, int32_t,
                                          const QStringList& AListe) { AHandlerErreur(ACode, ASender, AExcept, row, AListe); };
  try {
    FImportASimuler.ValiderTuple(ANumeroLigne, FCorrespondance, handlerLigne);
  } catch (const EExceptionImportStatut& e) {
    // No field is known at this point, so the null sender sends the message to cell 0, the whole
    // line.
    signaler(nullptr, e);
  } catch (const Exception& e) {
    vue.Ligne(row).Cellule(0).Solution = SEI_PasDeSolution;
    vue.Ligne(row).Cellule(0).StrMessage = e.Message();
  } catch (const std::exception& e) {
    vue.Ligne(row).Cellule(0).Solution = SEI_PasDeSolution;
    vue.Ligne(row).Cellule(0).StrMessage = QString::fromUtf8(e.what());
  }
  return true;
}

void TImportSimulation::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {
  // The real import's own transfer is not called from here: the step only lays the mapping errors
  // over the lines the run has added.
  FViewSimulation.AppliquerErreurCorrespondance();
}

int32_t ExecuterApercuImport(TImport& AImport, TCorrespondanceImport& ACorrespondance, TSourceImport& ASource,
                             TViewImportSimulation& AView) {
  // The order matters: the reset clears what the mapping check gathers, and the check must come
  // before the run, which applies its errors to the lines.
  AView.InitSimulation(&ACorrespondance);
  auto simulation = CreerImportExport<TImportSimulation>(AImport, ACorrespondance, AView);
  AImport.ValiderCorrespondance(ACorrespondance, AView.HandlerCorrespondance());
  return simulation->LancerImportSimulation(ASource, AView.HandlerSimulation());
}

// ---------------------------------------------------------------------------
// TCibleExportSimul

void TCibleExportSimul::InitialiserCible(TCorrespondanceExport& ACorresp) {
  FNombreChamps = 0;
  FNomColonne.clear();
  ACorresp.InitialiserArbre(*FOptionsFormat);
  ACorresp.InitialiserParcoursArbre();
  QStringList paths;
  TChampExport* champ = nullptr;
  QString nomColonne;
  while (ACorresp.GetNextNomColonne(champ, nomColonne)) {
    // A column without a field still takes an empty path, which keeps the paths and the names at
    // the same positions.
    paths.append(champ ? champ->GetPath() : QString());
    FNomColonne.append(nomColonne);
  }
  ACorresp.FinaliserParcoursArbre();
  FTableLignes.clear();
  FTableLignes.push_back(paths);
  FNombreChamps = int32_t(paths.size());
}

void TCibleExportSimul::ExporterTuple(TCorrespondanceExport& ACorresp) {
  ACorresp.InitialiserParcoursArbre();
  QStringList ligne;
  TChampExport* champ = nullptr;
  QVariant donnee;
  while (ACorresp.GetNextDonneeExport(*FOptionsFormat, champ, donnee)) ligne.append(donnee.toString());
  ACorresp.FinaliserParcoursArbre();
  FTableLignes.push_back(ligne);
}

QString TCibleExportSimul::GetValue(int32_t ALigne, int32_t AColonne) const {
  if (ALigne < 0 || ALigne >= GetNombreLigne()) return {};
  const QStringList& ligne = FTableLignes[std::size_t(ALigne)];
  return AColonne >= 0 && AColonne < ligne.size() ? ligne[AColonne] : QString();
}

QString TCibleExportSimul::GetNomColonne(int32_t AColonne) const {
  return AColonne >= 0 && AColonne < FNomColonne.size() ? FNomColonne[AColonne] : QString();
}

// ---------------------------------------------------------------------------
// TSourceImportAvecSelection

void TSourceImportAvecSelection::ReinitialiserChamps() {
  // Clears the chosen fields and the selectable ones together, so that no choice remains from a
  // list that is gone.
  FChampSource.clear();
  FTousChampsSource.clear();
}

void TSourceImportAvecSelection::AjouterChampSelectionnable(const QString& ATable, const QString& AChamp) {
  FTousChampsSource.push_back({ATable, AChamp});
}

QStringList TSourceImportAvecSelection::GetListeChamps() const { return FChampSource; }

void TSourceImportAvecSelection::SetListeChamps(const QStringList& AListe) { FChampSource = AListe; }

void TSourceImportAvecSelection::InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) {
  // An existing mapping is emptied and not replaced, so pointers to it held elsewhere stay valid.
  if (ACorrespondance)
    ACorrespondance->Vider();
  else
    ACorrespondance = std::make_unique<TCorrespondanceImport>(true);
  // The chosen columns enter in their order and without a target field; until one is associated, a
  // preview shows their text unchecked.
  for (const QString& champ : FChampSource) ACorrespondance->Associer(champ, nullptr);
}

KS_CLASSE_DEFINIE(TInfosVisualisationLigne)
KS_CLASSE_DEFINIE(TViewImportSimulation)
KS_CLASSE_DEFINIE(TImportSimulation)
KS_CLASSE_DEFINIE(TCibleExportSimul)
KS_CLASSE_DEFINIE(TSourceImportAvecSelection)

}  // namespace ks

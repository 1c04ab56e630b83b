/*
 * Saves and restores import and export settings as XML, either in a file or as bytes. The settings
 * live in one property tree, FProprietes: reading parses a document into that tree and then lets
 * the views take their options from it, while writing lets the views fill the tree before it is
 * serialised. The root element, IMPORT or EXPORT, tells the two kinds of format apart, and the
 * GENERAL sub-tree carries the options of the source or target view. File reading reports refusals
 * as a status, byte reading lets exceptions through, and file writing shows a message and returns
 * false. The two option classes at the end translate between typed fields and the keys of such a
 * tree.
 */
#include "importexport/product/FormatsImportExport.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/application/MessagesSimples.h"
#include "core/diagnostics/Traces.h"
#include "core/system/FluxFichier.h"
#include "core/options/Proprietes.h"
#include "importexport/engine/ViewsImportExport.h"
#include "importexport/product/RapportImport.h"
#include "importexport/product/SimulationImport.h"

namespace ks {

// The placeholders must match the arguments given to Format in number, type and order.
// ErreurChargement takes a text and then a line, so callers that know no line pass int32_t(0).
KS_CHAINE_RESSOURCE(FormatsImportExport, FichierInexistant,
                    "Le fichier %s n'existe pas ou ne se trouve pas dans ce répertoire.")
KS_CHAINE_RESSOURCE(FormatsImportExport, InitialisationEchouee, "L'initialisation du document a échoué")
KS_CHAINE_RESSOURCE(FormatsImportExport, ErreurChargement, "Erreur lors du chargement du fichier : %s à la ligne %d")
KS_CHAINE_RESSOURCE(FormatsImportExport, TraceLigne, "ErreurStatut ligne %d")
KS_CHAINE_RESSOURCE(FormatsImportExport, TraceRaison, "Raison %s")
KS_CHAINE_RESSOURCE(FormatsImportExport, TraceCode, "Code %d ")
KS_CHAINE_RESSOURCE(FormatsImportExport, EcritureImpossible, "Le format n'a pas pu être enregistré dans %s : %s")

namespace {

// GENERAL names a sub-tree inside the settings, and also starts paths such as "GENERAL.PWD";
// IMPORT and EXPORT are root element names. All three are part of the saved format, so changing
// one makes existing files unreadable or partly ignored.
const QString kGeneral = QStringLiteral("GENERAL");
const QString kImport = QStringLiteral("IMPORT");
const QString kExport = QStringLiteral("EXPORT");

// The tracer is optional: LireFichier passes none, so the test for null is done here once for all
// the calls.
void Tracer(TCustomTraceur* ATraceur, const QString& ATexte) {
  if (ATraceur) ATraceur->TracerChaine(ATexte);
}

// The sub-tree ANom of AProprietes, made empty when missing or asked.
TProprietes& Groupe(TProprietes& AProprietes, const QString& ANom, bool AVider) {
  // A value stored under ANom with another type counts as missing and is replaced by an empty
  // tree, so callers can rely on getting a group.
  TypeValeurProp valeur;
  if (!AProprietes.TrouverValeur(ANom, valeur) || valeur.TypeProp != TypeTypeProp::tvProprietes) {
    AProprietes.Affecter(ANom, std::make_unique<TProprietes>());
    // The new tree was moved into AProprietes, so it has to be looked up again to be reached.
    AProprietes.TrouverValeur(ANom, valeur);
  }
  // The value's copy shares the sub-tree, which stays in AProprietes.
  if (AVider) valeur.VProprietes->Vider();
  // The local value ends here, and the reference lives only as long as AProprietes holds the
  // sub-tree. Do not keep it across LireDocument, which replaces the whole tree.
  return *valeur.VProprietes;
}

// Turns a stored number into an enum, both bounds included: with AMax 2, the values 0 to 2 are
// converted while 3 or -1 give ADefaut. AMax must follow the enum when a value is added, or the
// new value would be read back as the default.
template <class E>
E EnumDans(int32_t AValeur, int32_t AMax, E ADefaut) {
  return AValeur >= 0 && AValeur <= AMax ? E(AValeur) : ADefaut;
}

// Accepts a single UTF-16 unit other than zero: 59 gives ';', while 0, a negative number or 70000
// gives ADefaut.
QChar Caractere(int32_t ACode, QChar ADefaut) {
  return ACode > 0 && ACode <= 0xFFFF ? QChar(char16_t(ACode)) : ADefaut;
}

}  // namespace

// ---------------------------------------------------------------------------
// TUtilitaireXML

void TUtilitaireXML::VerifierExistanceFichier(const QString& AFileName, Ptr<TErreurStatut>& AStatut) {
  // Cleared first, so that a null status afterwards means success even when the caller passes one
  // left from an earlier call. A directory is refused like a missing file, since isFile is false
  // for both.
  AStatut = nullptr;
  if (!QFileInfo(AFileName).isFile())
    AStatut = Nouveau<TErreurStatut>(Format(FormatsImportExport_RS_FichierInexistant(), AFileName),
                                     TErreurStatut::StatutFichierIndisponible);
}

// Loads a file without letting the library's exceptions out: the outcome is in AStatut, and
// ADocument is assigned only when loading succeeds. Callers must test the status before using the
// document.
void TUtilitaireXML::ChargerXML(const QString& AFileName, std::unique_ptr<TDocumentXml>& ADocument,
                                Ptr<TErreurStatut>& AStatut, TCustomTraceur* ATraceur) {
  VerifierExistanceFichier(AFileName, AStatut);
  if (AStatut) {
    Tracer(ATraceur, AStatut->GetMessage());
    Tracer(ATraceur, FormatsImportExport_RS_InitialisationEchouee());
    return;
  }
  try {
    ADocument = TDocumentXml::ChargerFichier(AFileName);
  } catch (const EXmlErreur& e) {
    // The parser's reason is preferred; the general message stands in when there is none, so the
    // status text is not left without an explanation.
    const QString raison = e.Raison().isEmpty() ? e.Message() : e.Raison();
    // Line, reason and code are traced only if the error carries a position or a reason. Otherwise
    // those three lines would say nothing useful and the plain message is traced instead.
    if (e.Ligne() > 0 || !e.Raison().isEmpty()) {
      Tracer(ATraceur, Format(FormatsImportExport_RS_TraceLigne(), e.Ligne()));
      Tracer(ATraceur, Format(FormatsImportExport_RS_TraceRaison(), raison));
      Tracer(ATraceur, Format(FormatsImportExport_RS_TraceCode(), e.Code()));
    } else {
      Tracer(ATraceur, e.Message());
    }
    AStatut = Nouveau<TErreurStatut>(Format(FormatsImportExport_RS_ErreurChargement(), raison, e.Ligne()),
                                     TErreurStatut::StatutFichierIndisponible);
  } catch (const Exception& e) {
    Tracer(ATraceur, e.Message());
    AStatut = Nouveau<TErreurStatut>(Format(FormatsImportExport_RS_ErreurChargement(), e.Message(), int32_t(0)),
                                     TErreurStatut::StatutFichierIndisponible);
  }
}

// Prepares an empty document and returns its root for the caller to fill; the document itself
// stays with the caller.
TNoeudXml TUtilitaireXML::InitialiserEnteteFichierExport(TDocumentXml& ADocument, const QString& ANomRoot,
                                                         const QString& AEncoding) {
  ADocument.SetEncodage(AEncoding);
  ADocument.SetAutonome(true);
  return ADocument.CreerElementDocument(ANomRoot);
}

// ---------------------------------------------------------------------------
// TImportExportSauvegardeFormat

TImportExportSauvegardeFormat::TImportExportSauvegardeFormat() : FProprietes(std::make_unique<TProprietes>()) {}

TImportExportSauvegardeFormat::~TImportExportSauvegardeFormat() = default;

void TImportExportSauvegardeFormat::LireDocument(const TDocumentXml& ADocument, const QString& ARacine) {
  const TNoeudXml racine = ADocument.ElementDocument();
  // A document of the other kind, such as an EXPORT format read as an import, is ignored without
  // an error: the settings stay as they were and LireFichier returns a null status.
  if (racine.Nom() != ARacine) return;
  // Read into a new tree first: a refused element leaves the format as it was.
  auto lu = std::make_unique<TProprietes>();
  TSauvegardeurXML::LireXML(*lu, racine);
  // The swap comes last, once the whole tree has been read. It destroys the former tree, and with
  // it the groups obtained from it earlier.
  FProprietes = std::move(lu);
}

// A saved format's file read into the settings under ARacine: the load's or the
// reading's refusal as a status (shown unless ASilencieux), the settings as they were.
Ptr<TErreurStatut> TImportExportSauvegardeFormat::LireFichier(const QString& AFileName, const QString& ARacine,
                                                             bool ASilencieux) {
  std::unique_ptr<TDocumentXml> document;
  Ptr<TErreurStatut> statut;
  TUtilitaireXML::ChargerXML(AFileName, document, statut, nullptr);
  // The document exists only when there is no status, so it must not be touched outside this test.
  if (!statut) {
    // Only property errors are turned into a status here; an exception of another type goes on to
    // the caller.
    try {
      LireDocument(*document, ARacine);
    } catch (const EExceptionPropriete& e) {
      statut = Nouveau<TErreurStatut>(Format(FormatsImportExport_RS_ErreurChargement(), e.Message(), int32_t(0)),
                                      TErreurStatut::StatutFichierIndisponible);
    }
  }
  // ASilencieux suppresses the message alone; the status is returned in both cases.
  if (statut && !ASilencieux) AfficherErreurSansTitre(statut->GetMessage());
  return statut;
}

Ptr<TErreurStatut> TImportExportSauvegardeFormat::LireLesParametresDImport(const QString& AFileName,
                                                                          TViewImportBase* AViewBase,
                                                                          bool ASilencieux,
                                                                          TCorrespondanceImport* ACorresp,
                                                                          TViewImportSimulation* AViewSource) {
  Ptr<TErreurStatut> statut = LireFichier(AFileName, kImport, ASilencieux);
  // Done even after a refusal: the views are then given the settings already held, and the status
  // tells the caller that the file was not taken.
  PreparerImport(AViewBase, ACorresp, AViewSource);
  return statut;
}

void TImportExportSauvegardeFormat::LireLesParametresDImport(const QByteArray& AContenu, TViewImportBase* AViewBase,
                                                             TCorrespondanceImport* ACorresp,
                                                             TViewImportSimulation* AViewSource) {
  // Unlike the file version there is no status. An exception from parsing or reading goes to the
  // caller, and PreparerImport is then not reached, so the views keep their options.
  const std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(AContenu);
  LireDocument(*document, kImport);
  PreparerImport(AViewBase, ACorresp, AViewSource);
}

void TImportExportSauvegardeFormat::PreparerImport(TViewImportBase* AViewBase, TCorrespondanceImport* ACorresp,
                                                   TViewImportSimulation* AViewSource) {
  // GENERAL is created when the format lacks it, so the source view reads an empty group rather
  // than none.
  if (AViewSource) AViewSource->LireOptions(Groupe(*FProprietes, kGeneral, false));
  LireLaCorrespondance(AViewBase, AViewSource, ACorresp);
}

void TImportExportSauvegardeFormat::LireLaCorrespondance(TViewImportBase* AViewBase,
                                                         TViewImportSimulation* AViewSource,
                                                         TCorrespondanceImport* ACorresp) {
  // Without a base view nothing is read, not even the source view's table options, because the
  // name of the table comes from the base view.
  if (!AViewBase) return;
  AViewBase->LireOptions(*FProprietes, ACorresp);
  // The table's name is asked after the base view has read its options, so the source view reads
  // the options of the table that is current at that point.
  if (AViewSource) AViewSource->LireOptionsTable(*FProprietes, AViewBase->GetNomRefTableCourante());
}

QByteArray TImportExportSauvegardeFormat::RecupereLesParametresDImport(TViewImportBase* AViewBase,
                                                                       TViewImportSimulation* AViewSource,
                                                                       TCorrespondanceImport* ACorresp) {
  // GENERAL is emptied before the source view writes, so an option it no longer writes does not
  // survive from an earlier format. Without a source view the group stays empty. The rest of the
  // tree is not cleared here.
  TProprietes& general = Groupe(*FProprietes, kGeneral, true);
  if (AViewSource) AViewSource->EcrireOptions(general);
  if (AViewBase) {
    // The base view writes to the whole tree, not to GENERAL, and receives the correspondence. The
    // source view's options for the current table follow, under the same table name that
    // LireLaCorrespondance uses to read them.
    AViewBase->EcrireOptions(*FProprietes, ACorresp);
    if (AViewSource) AViewSource->EcrireOptionsTable(*FProprietes, AViewBase->GetNomRefTableCourante());
  }
  return Document(kImport);
}

bool TImportExportSauvegardeFormat::EcrireLesParametresDImport(const QString& AFile, TViewImportBase* AViewBase,
                                                               TCorrespondanceImport* ACorresp,
                                                               TViewImportSimulation* AViewSource) {
  // Same preparation as RecupereLesParametresDImport; only the destination differs. The tree held
  // in memory is updated even if writing the file then fails.
  TProprietes& general = Groupe(*FProprietes, kGeneral, true);
  if (AViewSource) AViewSource->EcrireOptions(general);
  if (AViewBase) {
    AViewBase->EcrireOptions(*FProprietes, ACorresp);
    if (AViewSource) AViewSource->EcrireOptionsTable(*FProprietes, AViewBase->GetNomRefTableCourante());
  }
  return EcrireFichier(AFile, kImport);
}

Ptr<TErreurStatut> TImportExportSauvegardeFormat::LireLesParametresDExport(const QString& AFileName,
                                                                          TViewExportBase* AViewBase,
                                                                          bool ASilencieux,
                                                                          TViewExportCible* AViewCible) {
  Ptr<TErreurStatut> statut = LireFichier(AFileName, kExport, ASilencieux);
  // As for imports, the views are fed from the current settings whether or not the file was
  // accepted.
  AppliquerExport(AViewBase, AViewCible);
  return statut;
}

void TImportExportSauvegardeFormat::LireLesParametresDExport(const QByteArray& AContenu, TViewExportBase* AViewBase,
                                                             TViewExportCible* AViewCible) {
  const std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(AContenu);
  // A root other than EXPORT leaves the settings unchanged, and AppliquerExport then passes on the
  // ones already held. A parsing error leaves by exception before that.
  LireDocument(*document, kExport);
  AppliquerExport(AViewBase, AViewCible);
}

void TImportExportSauvegardeFormat::AppliquerExport(TViewExportBase* AViewBase, TViewExportCible* AViewCible) {
  // Either view may be null and is then skipped independently of the other; on the import side, by
  // contrast, the table options need both views.
  if (AViewCible) AViewCible->LireOptions(Groupe(*FProprietes, kGeneral, false));
  if (AViewBase) AViewBase->LireOptions(*FProprietes);
}

void TImportExportSauvegardeFormat::PreparerExport(TViewExportBase* AViewBase, TViewExportCible* AViewCible) {
  // Clears GENERAL for the same reason as on import, and is shared by the byte and file versions
  // so that both save identical content.
  TProprietes& general = Groupe(*FProprietes, kGeneral, true);
  if (AViewCible) AViewCible->EcrireOptions(general);
  if (AViewBase) AViewBase->EcrireOptions(*FProprietes);
}

QByteArray TImportExportSauvegardeFormat::RecupereLesParametresDExport(TViewExportBase* AViewBase,
                                                                       TViewExportCible* AViewCible) {
  PreparerExport(AViewBase, AViewCible);
  return Document(kExport);
}

bool TImportExportSauvegardeFormat::EcrireLesParametresDExport(const QString& AFile, TViewExportBase* AViewBase,
                                                               TViewExportCible* AViewCible) {
  PreparerExport(AViewBase, AViewCible);
  return EcrireFichier(AFile, kExport);
}

// Builds the whole document in memory from the settings as they stand, without asking the views:
// the caller must have let them write first.
QByteArray TImportExportSauvegardeFormat::Document(const QString& ARacine) const {
  TDocumentXml document;
  const TNoeudXml racine = TUtilitaireXML::InitialiserEnteteFichierExport(document, ARacine, QStringLiteral("UTF-8"));
  TSauvegardeurXML::EcrireXML(*FProprietes, racine);
  return document.EnOctets();
}

bool TImportExportSauvegardeFormat::EcrireFichier(const QString& AFile, const QString& ARacine) {
  try {
    // Serialised before the file is opened, so an error at this stage leaves the disk untouched.
    const QByteArray octets = Document(ARacine);
    // Written beside and renamed into place: after a crash the file holds
    // the old format or the new one.
    QSaveFile sortie(AFile);
    if (!sortie.open(QIODevice::WriteOnly)) throw EInOutError(sortie.errorString());
    // A remembered password, or a database's connection, is for the owner's eyes only.
    if (FProprietes->ProprieteExiste(kGeneral + QStringLiteral(".PWD")) ||
        FProprietes->ProprieteExiste(kGeneral + QStringLiteral(".CONNEXION")))
      sortie.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write counts as a failure. Since commit is evaluated only after a complete write, a
    // partial one is dropped with the QSaveFile and the existing file stays in place.
    if (sortie.write(octets) != octets.size() || !sortie.commit()) throw EInOutError(sortie.errorString());
    return true;
  } catch (const Exception& e) {
    // The message is always shown here, there being no silent mode for writing; callers only need
    // the returned false and should not report the error again.
    AfficherErreurSansTitre(Format(FormatsImportExport_RS_EcritureImpossible(), AFile, e.Message()));
    return false;
  }
}

// ---------------------------------------------------------------------------
// Product options

TOptionsFormatImportKS::TOptionsFormatImportKS() { FSeparateurListe = u','; }

void TOptionsFormatImportKS::LireOptions(TProprietes& AProps) {
  // Two fallbacks are at work: a missing key is read as 0 and converted, while a stored number
  // beyond 2 gives ieFormatString. The same scheme serves the other enums.
  FTypeFormat = EnumDans(AProps.Get(QStringLiteral("FORMATCIBLE"), int32_t(0)), 2,
                         TypeFormatImportExport::ieFormatString);
  FDureeEnDecimal = AProps.Get(QStringLiteral("DUREEENDECIMAL"), false);
  FOptionListe = EnumDans(AProps.Get(QStringLiteral("MODEDEPLOIEMENTLISTE"), int32_t(0)), 3,
                          TypeFormatExportListe::tfelValeurUnique);
  // The separator is stored as its character code, not as text: 44 is the comma, and a code that
  // Caractere refuses gives the comma too.
  FSeparateurListe = Caractere(AProps.Get(QStringLiteral("SEPARATEURLISTE"), int32_t(44)), u',');
  FModeCreationImport = EnumDans(AProps.Get(QStringLiteral("MODECREATIONIMPORT"), int32_t(0)), 2,
                                 TypeModeCreationImport::mciAjout);
  FFermerApresAction = AProps.Get(QStringLiteral("FERMERAPRESACTION"), false);
  FDetruireAffectationEtudiant = AProps.Get(QStringLiteral("DETRUIREAFFECTATIONETUDIANT"), false);
}

// Keys must be spelled exactly as in LireOptions. Enums are saved by their number, so reordering
// their values would change the meaning of formats already saved.
void TOptionsFormatImportKS::EcrireOptions(TProprietes& AProps) {
  AProps.Affecter(QStringLiteral("FORMATCIBLE"), TypeValeurProp(int32_t(FTypeFormat)));
  AProps.Affecter(QStringLiteral("DUREEENDECIMAL"), TypeValeurProp(FDureeEnDecimal));
  AProps.Affecter(QStringLiteral("MODEDEPLOIEMENTLISTE"), TypeValeurProp(int32_t(FOptionListe)));
  AProps.Affecter(QStringLiteral("SEPARATEURLISTE"), TypeValeurProp(int32_t(FSeparateurListe.unicode())));
  AProps.Affecter(QStringLiteral("MODECREATIONIMPORT"), TypeValeurProp(int32_t(FModeCreationImport)));
  AProps.Affecter(QStringLiteral("FERMERAPRESACTION"), TypeValeurProp(FFermerApresAction));
  AProps.Affecter(QStringLiteral("DETRUIREAFFECTATIONETUDIANT"), TypeValeurProp(FDetruireAffectationEtudiant));
}

TOptionsFormatExportKS::TOptionsFormatExportKS() {
  // These values hold until the first LireOptions, which overwrites both. A format without
  // MODEDEPLOIEMENTLISTE then gives the mode numbered 0, whatever was set here.
  FOptionListe = TypeFormatExportListe::tfelEnListe;
  FSeparateurListe = u',';
}

// Replaces every option it knows, so nothing from a previous format remains: a key absent from the
// tree takes the second argument of Get.
void TOptionsFormatExportKS::LireOptions(TProprietes& AProps) {
  FTypeFormat = EnumDans(AProps.Get(QStringLiteral("FORMATCIBLE"), int32_t(0)), 2,
                         TypeFormatImportExport::ieFormatString);
  FDureeEnDecimal = AProps.Get(QStringLiteral("DUREEENDECIMAL"), false);
  FOptionListe = EnumDans(AProps.Get(QStringLiteral("MODEDEPLOIEMENTLISTE"), int32_t(0)), 3,
                          TypeFormatExportListe::tfelValeurUnique);
  FSeparateurListe = Caractere(AProps.Get(QStringLiteral("SEPARATEURLISTE"), int32_t(44)), u',');
  DeployerLesRessources = AProps.Get(QStringLiteral("DEPLOYERRESSOURCES"), false);
  NomCompletTDOptions = AProps.Get(QStringLiteral("NOMCOMPLETTDOPTIONS"), false);
  AvecNomGroupeSalle = AProps.Get(QStringLiteral("AVECNOMGROUPESALLE"), false);
  // Absent means true here, as for PROFPERSOACEVNOM, CONSERVERDUREE and the two EXPORTERLES keys,
  // while the other switches default to false. Changing such a default changes how formats lacking
  // the key behave.
  UniquementPromotion = AProps.Get(QStringLiteral("UNIQUEMENTPROMO"), true);
  DetailParSeance = AProps.Get(QStringLiteral("DETAILPARSEANCE"), false);
  ExportCapValley = AProps.Get(QStringLiteral("EXPORTCAPVALLEY"), false);
  // The PROFPERSOACEV spelling is shared with EcrireOptions and is what saved formats contain;
  // altering it on one side would make the option fall back to its default on reading.
  ProfPersoAvecCivilite = AProps.Get(QStringLiteral("PROFPERSOACEVCIVILITE"), false);
  ProfPersoAvecNom = AProps.Get(QStringLiteral("PROFPERSOACEVNOM"), true);
  ProfPersoAvecPrenom = AProps.Get(QStringLiteral("PROFPERSOACEVPRENOM"), false);
  FFermerApresAction = AProps.Get(QStringLiteral("FERMERAPRESACTION"), false);
  ConserverDuree = AProps.Get(QStringLiteral("CONSERVERDUREE"), true);
  DureeSequenceEnMn = AProps.Get(QStringLiteral("DUREESEQUENCEENMN"), int32_t(60));
  AvecCumul = AProps.Get(QStringLiteral("EXPORTERLESCUMULS"), true);
  AvecDetail = AProps.Get(QStringLiteral("EXPORTERLESDETAILS"), true);
}

// Writes each option even when it equals its default, so a saved format keeps its meaning if a
// default in LireOptions changes later. A new option needs its key in both methods.
void TOptionsFormatExportKS::EcrireOptions(TProprietes& AProps) {
  AProps.Affecter(QStringLiteral("FORMATCIBLE"), TypeValeurProp(int32_t(FTypeFormat)));
  AProps.Affecter(QStringLiteral("DUREEENDECIMAL"), TypeValeurProp(FDureeEnDecimal));
  AProps.Affecter(QStringLiteral("MODEDEPLOIEMENTLISTE"), TypeValeurProp(int32_t(FOptionListe)));
  AProps.Affecter(QStringLiteral("SEPARATEURLISTE"), TypeValeurProp(int32_t(FSeparateurListe.unicode())));
  AProps.Affecter(QStringLiteral("DEPLOYERRESSOURCES"), TypeValeurProp(DeployerLesRessources));
  AProps.Affecter(QStringLiteral("NOMCOMPLETTDOPTIONS"), TypeValeurProp(NomCompletTDOptions));
  AProps.Affecter(QStringLiteral("AVECNOMGROUPESALLE"), TypeValeurProp(AvecNomGroupeSalle));
  AProps.Affecter(QStringLiteral("UNIQUEMENTPROMO"), TypeValeurProp(UniquementPromotion));
  AProps.Affecter(QStringLiteral("DETAILPARSEANCE"), TypeValeurProp(DetailParSeance));
  AProps.Affecter(QStringLiteral("EXPORTCAPVALLEY"), TypeValeurProp(ExportCapValley));
  AProps.Affecter(QStringLiteral("PROFPERSOACEVCIVILITE"), TypeValeurProp(ProfPersoAvecCivilite));
  AProps.Affecter(QStringLiteral("PROFPERSOACEVNOM"), TypeValeurProp(ProfPersoAvecNom));
  AProps.Affecter(QStringLiteral("PROFPERSOACEVPRENOM"), TypeValeurProp(ProfPersoAvecPrenom));
  AProps.Affecter(QStringLiteral("FERMERAPRESACTION"), TypeValeurProp(FFermerApresAction));
  AProps.Affecter(QStringLiteral("CONSERVERDUREE"), TypeValeurProp(ConserverDuree));
  AProps.Affecter(QStringLiteral("DUREESEQUENCEENMN"), TypeValeurProp(DureeSequenceEnMn));
  AProps.Affecter(QStringLiteral("EXPORTERLESCUMULS"), TypeValeurProp(AvecCumul));
  AProps.Affecter(QStringLiteral("EXPORTERLESDETAILS"), TypeValeurProp(AvecDetail));
}

KS_CLASSE_DEFINIE(TImportExportSauvegardeFormat)
KS_CLASSE_DEFINIE(TOptionsFormatImportKS)
KS_CLASSE_DEFINIE(TOptionsFormatExportKS)

}  // namespace ks

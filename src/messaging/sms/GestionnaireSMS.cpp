#include "messaging/sms/GestionnaireSMS.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/OptionsWrapper.h"
#include "core/http/ClientHttp.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Fichiers.h"
#include "core/text/Xml.h"
#include "messaging/sms/CryptageSMS.h"
#include "messaging/sms/JournalException.h"

namespace ks {

KS_CHAINE_RESSOURCE(GestionnaireSMS, VersionInexistante, "Version %d du serveur de SMS inexistante")
KS_CHAINE_RESSOURCE(GestionnaireSMS, AucunServeur, "Aucun serveur de SMS n'est configuré.")
KS_CHAINE_RESSOURCE(GestionnaireSMS, NeRepondPas, "Le serveur de SMS ne répond pas.")
KS_CHAINE_RESSOURCE(GestionnaireSMS, Assistance, "Veuillez contacter l'assistance technique de Quarn Solvane.")
KS_CHAINE_RESSOURCE(GestionnaireSMS, ErreurInconnue, "Erreur inconnue (%s). Le Serveur de SMS a répondu \"%s\".")
KS_CHAINE_RESSOURCE(GestionnaireSMS, ErreurDecryptage,
                    "Erreur \"%s\", en essayant de décrypter le flux : (%s) \"%s\"")
KS_CHAINE_RESSOURCE(GestionnaireSMS, IDManquant, "ID manquant")
KS_CHAINE_RESSOURCE(GestionnaireSMS, TelephoneManquant, "Numéro de téléphone manquant")
KS_CHAINE_RESSOURCE(GestionnaireSMS, MessageVide, "Message vide")
KS_CHAINE_RESSOURCE(GestionnaireSMS, TestReussi,
                    "La communication avec le serveur de SMS a pu être établie à partir de ce poste")
KS_CHAINE_RESSOURCE(GestionnaireSMS, TestImpossible, "L'envoi de SMS est impossible")

namespace {

constexpr int cLongueurMaxSMS = 160;
// The part of an undecipherable answer copied into the journal.
constexpr qsizetype cExtraitReponseJournal = 2000;

const TypeOptionsCommunProduitsSMS& Options() { return OptionsCommunProduits.SMS; }

QString Decimal(uint32_t AValeur) { return QString::number(AValeur); }

// ADocument written whole to AChemin, readable by the owner alone: a crash
// leaves the previous file or the new one.
void EcrireTrace(const TDocumentXml& ADocument, const QString& AChemin) {
  QSaveFile fichier(AChemin);
  if (!fichier.open(QIODevice::WriteOnly)) return;
  fichier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  fichier.write(ADocument.EnOctets());
  fichier.commit();
}

// The statuses the gateway gave (ALus) copied to the SMS of the range that
// bear the same identifiers.
void ReporterStatuts(const TArrayInfosSMS& ALus, TArrayInfosSMS& ATabSMS, size_t APremier, size_t ANombre) {
  for (const TypeInfosSMS& lu : ALus) {
    if (lu.ID.isEmpty()) continue;
    for (size_t i = APremier; i < APremier + ANombre; ++i) {
      TypeInfosSMS& sms = ATabSMS[i];
      if (sms.ID != lu.ID) continue;
      sms.CodeStatut = lu.CodeStatut;
      sms.Erreur = lu.Erreur;
      sms.Cout = lu.Cout;
      break;
    }
  }
}

size_t TaillePaquet(int32_t AOption) { return size_t(std::max(1, AOption)); }

}  // namespace

// ---------------------------------------------------------------------------
// TGestionnaireSMS

TGestionnaireSMS::TGestionnaireSMS(bool AModeTest) : FModeTest(AModeTest), FXMLDoc(std::make_unique<TDocumentXml>()) {}

TGestionnaireSMS::~TGestionnaireSMS() = default;

std::unique_ptr<TGestionnaireSMS> TGestionnaireSMS::Creer() { return Creer(Options().ModeTest); }

std::unique_ptr<TGestionnaireSMS> TGestionnaireSMS::Creer(bool AModeTest) {
  const int32_t version = Options().VersionGestionnaireSMS;
  if (version == 0 || version == 40) return std::make_unique<TGestionnaireSMSV40>(AModeTest);
  if (version == 30) return std::make_unique<TGestionnaireSMSV30>(AModeTest);
  throw Exception(Format(GestionnaireSMS_RS_VersionInexistante(), version));
}

QString TGestionnaireSMS::NomServeur() const { return FModeTest ? Options().NomServeurTest : Options().NomServeur; }

uint16_t TGestionnaireSMS::PortServeur() const {
  const int32_t port = FModeTest ? Options().PortServeurTest : Options().PortServeur;
  return port > 0 && port <= 65535 ? uint16_t(port) : uint16_t(443);
}

QString TGestionnaireSMS::DossierTraces() const {
  if (!FDossierTraces.isEmpty()) return FDossierTraces;
  Ptr<IDossierSpecial> dossiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) || !dossiers) return {};
  const QString donnees = dossiers->GetDossierDonneesApplication();
  if (donnees.isEmpty()) return {};
  return TPath::Make(TPath::Make(donnees, QStringLiteral("Debug")), QStringLiteral("SMS"));
}

void TGestionnaireSMS::ConstruireEntete(const TypeEnteteSMS& AEnteteSMS) {
  auto document = std::make_unique<TDocumentXml>();
  document->SetEncodage(QStringLiteral("ISO-8859-1"));
  TNoeudXml racine = document->CreerElementDocument(QStringLiteral("RARA"));
  racine.SetAttribut(QStringLiteral("VERSION"), FVersionRARA);
  racine.SetAttribut(QStringLiteral("CLIENT"), AEnteteSMS.NoClient);
  racine.SetAttribut(QStringLiteral("ETABLISSEMENT"), AEnteteSMS.NoEtablissement);
  racine.SetAttribut(QStringLiteral("PRODUIT"), AEnteteSMS.Produit);
  racine.SetAttribut(QStringLiteral("VERSIONPRODUIT"), Decimal(AEnteteSMS.Version));
  racine.SetAttribut(QStringLiteral("SOUSVERSION"), Decimal(AEnteteSMS.SousVersion));
  racine.SetAttribut(QStringLiteral("RELEASE"), Decimal(AEnteteSMS.Release));
  racine.SetAttribut(QStringLiteral("SOUSRELEASE"), Decimal(AEnteteSMS.SousRelease));
  racine.SetAttribut(QStringLiteral("IDENTUTILISATEUR"), Decimal(AEnteteSMS.IdentUtilConnecte));
  racine.SetAttribut(QStringLiteral("NOMUTILISATEUR"), AEnteteSMS.NomUtilConnecte);
  racine.SetAttribut(QStringLiteral("CATEGORIESMSTYPE"), AEnteteSMS.NomCategorieSMSType);
  racine.SetAttribut(QStringLiteral("IPLOCALE"), AEnteteSMS.IpLocale);
  racine.SetAttribut(QStringLiteral("NOMSMSTYPE"), AEnteteSMS.LibelleSMSType);
  FXMLDoc = std::move(document);
}

bool TGestionnaireSMS::ConstruireListeSMS(const TypeEnteteSMS& AEnteteSMS, size_t APremier, TArrayInfosSMS& ATabSMS,
                                          size_t ANombre) {
  TNoeudXml racine = FXMLDoc ? FXMLDoc->ElementDocument() : TNoeudXml();
  bool ajoute = false;
  const size_t fin = std::min(ATabSMS.size(), APremier + ANombre);
  for (size_t i = APremier; i < fin; ++i) {
    TypeInfosSMS& sms = ATabSMS[i];
    if (sms.ID.isEmpty() || sms.Telephone.isEmpty() || sms.MessageSMS.isEmpty()) {
      sms.CodeStatut = cStatutSMSInvalide;
      sms.Erreur = sms.ID.isEmpty()          ? GestionnaireSMS_RS_IDManquant()
                   : sms.Telephone.isEmpty() ? GestionnaireSMS_RS_TelephoneManquant()
                                             : GestionnaireSMS_RS_MessageVide();
      continue;
    }
    TNoeudXml element = racine.AjouterElement(QStringLiteral("SMS"));
    element.SetAttribut(QStringLiteral("PNSMID"), sms.ID);
    element.SetAttribut(QStringLiteral("TEL"), sms.Telephone);
    element.SetAttribut(QStringLiteral("CODEGENREDESTINATAIRE"), QString::number(sms.GenreRessourceInt));
    element.SetAttribut(QStringLiteral("GENREDESTINATAIRE"), sms.GenreRessourceStr);
    element.SetAttribut(QStringLiteral("NOMDESTINATAIRE"), QString());
    element.SetAttribut(QStringLiteral("CLASSECIBLE"), QString());
    element.SetAttribut(QStringLiteral("NOMCIBLE"), QString());
    if (sms.LibelleSMSType != AEnteteSMS.LibelleSMSType)
      element.SetAttribut(QStringLiteral("NOMMODELESMS"), sms.LibelleSMSType);
    if (sms.NomCategorieSMSType != AEnteteSMS.NomCategorieSMSType)
      element.SetAttribut(QStringLiteral("CATEGORIEMODELESMS"), sms.NomCategorieSMSType);
    element.SetTexte(sms.MessageSMS.left(cLongueurMaxSMS));
    sms.CodeStatut = cStatutSMSEnvoye;
    sms.Erreur.clear();
    ajoute = true;
  }
  return ajoute;
}

void TGestionnaireSMS::ConstruireMajSMS(size_t APremier, size_t ANombre, const TArrayInfosSMS& ATabSMS) {
  TNoeudXml maj = FXMLDoc->ElementDocument().AjouterElement(QStringLiteral("MAJ"));
  const size_t fin = std::min(ATabSMS.size(), APremier + ANombre);
  for (size_t i = APremier; i < fin; ++i) {
    if (ATabSMS[i].ID.isEmpty()) continue;
    TNoeudXml sms = maj.AjouterElement(QStringLiteral("SMS"));
    sms.SetAttribut(QStringLiteral("PNSMID"), ATabSMS[i].ID);
    sms.SetAttribut(QStringLiteral("TEL"), ATabSMS[i].Telephone);
  }
}

void TGestionnaireSMS::ConstruireMajGlobale(TDateTime ADateDebut, TDateTime ADateFin) {
  const TFormatSettings reglages;
  TNoeudXml maj = FXMLDoc->ElementDocument().AjouterElement(QStringLiteral("MAJ_GLOBALE"));
  maj.SetAttribut(QStringLiteral("DATE_DEBUT"), FormatDateTime(reglages.ShortDateFormat, ADateDebut, reglages));
  maj.SetAttribut(QStringLiteral("DATE_FIN"), FormatDateTime(reglages.ShortDateFormat, ADateFin, reglages));
}

void TGestionnaireSMS::LireReponse(TArrayInfosSMS& ATabSMS) const {
  if (!FXMLDoc) return;
  TFormatSettings point;
  point.DecimalSeparator = u'.';
  const TFormatSettings virgule;
  for (const TNoeudXml& element : FXMLDoc->ElementDocument().ElementsEnfants(QStringLiteral("SMS"))) {
    TypeInfosSMS sms;
    sms.ID = element.Attribut(QStringLiteral("PNSMID"));
    sms.Telephone = element.Attribut(QStringLiteral("TEL"));
    if (!TryStrToInt(element.Attribut(QStringLiteral("STATUT")), sms.CodeStatut)) sms.CodeStatut = 0;
    sms.Erreur = element.Attribut(QStringLiteral("ERREUR"));
    const QString cout = element.Attribut(QStringLiteral("COUT"));
    if (!TryStrToFloat(cout, sms.Cout, point) && !TryStrToFloat(cout, sms.Cout, virgule)) sms.Cout = 0;
    sms.MessageSMS = element.Texte();
    ATabSMS.push_back(std::move(sms));
  }
}

bool TGestionnaireSMS::LaReponseEstOK(CodeRetourServeurSMS& ACodeErreur, QString& ATexteErreur) const {
  ACodeErreur = CRSS_Erreur;
  const TNoeudXml racine = FXMLDoc ? FXMLDoc->ElementDocument() : TNoeudXml();
  if (!racine) {
    ATexteErreur = GestionnaireSMS_RS_NeRepondPas() + QStringLiteral("\r\n") + GestionnaireSMS_RS_Assistance();
    return false;
  }
  const QString message = racine.PremierElementEnfant(QStringLiteral("MESSAGE")).Texte();
  const TNoeudXml reponse = racine.PremierElementEnfant(QStringLiteral("REPONSE"));
  if (!reponse) {
    ATexteErreur = GestionnaireSMS_RS_Assistance();
    return false;
  }
  int32_t code = -1;
  if (!TryStrToInt(reponse.Texte(), code)) code = -1;
  if (code == 0) {
    ACodeErreur = CRSS_OK;
    ATexteErreur.clear();
    return true;
  }
  ATexteErreur = Format(GestionnaireSMS_RS_ErreurInconnue(), reponse.Texte(), message);
  return false;
}

void TGestionnaireSMS::Echanger(const QString& ARequete, const QString& AFichierRequete,
                                const QString& AFichierReponse) {
  const TypeOptionsCommunProduitsSMS& options = Options();
  QString dossier;
  if (options.TracerEnvoi || options.TracerReponse) {
    dossier = DossierTraces();
    if (!dossier.isEmpty() && QDir().mkpath(dossier))
      QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  if (options.TracerEnvoi && !dossier.isEmpty() && FXMLDoc) EcrireTrace(*FXMLDoc, TPath::Make(dossier, AFichierRequete));
  if (options.Envoyer) EnvoyerRequete(ARequete);
  if (options.TracerReponse && !dossier.isEmpty() && FXMLDoc)
    EcrireTrace(*FXMLDoc, TPath::Make(dossier, AFichierReponse));
}

void TGestionnaireSMS::EnvoyerRequete(const QString& ARequete) {
  const QString serveur = NomServeur();
  if (serveur.isEmpty()) throw Exception(GestionnaireSMS_RS_AucunServeur());
  QByteArray flux = FXMLDoc ? FXMLDoc->EnOctets() : QByteArray();
  CrypterFluxSMS(flux);

  TClientHttp client(nullptr, serveur, PortServeur());
  TRequeteHttp requete(&client, QStringLiteral("POST"), ARequete, true, true, QStringLiteral("HTTP/1.1"));
  requete.DesactiverCookies();
  requete.DefinirTailleMaxReponse(cTailleMaxReponseSMS);
  if (FModeTest && !Options().AutoriteServeurTest.isEmpty()) requete.DefinirAutorites(Options().AutoriteServeurTest);
  requete.Executer(flux, QStringLiteral("Content-Type: application/octet-stream"), false);

  // The document holds no answer until one has been read.
  FXMLDoc.reset();
  QByteArray reponse = std::move(requete.FReponse);
  try {
    DecrypterFluxSMS(reponse);
  } catch (const Exception& E) {
    JournaliserErreur(Format(GestionnaireSMS_RS_ErreurDecryptage(), E.Message(), requete.TypeMimeReponse(),
                             QString::fromUtf8(reponse.left(cExtraitReponseJournal))),
                      QStringLiteral("EnvoyerRequeteHttpViaClientHttp ()"));
    throw;
  }
  FXMLDoc = TDocumentXml::ChargerOctets(reponse);
}

CodeRetourServeurSMS TGestionnaireSMS::EnvoyerTableauSMS(const TypeEnteteSMS& AEnteteSMS, TArrayInfosSMS& ATabSMS,
                                                         QString& ATexteErreur) {
  ATexteErreur.clear();
  const size_t paquet = TaillePaquet(Options().NbSMSEnvoyesParPaquet);
  for (size_t debut = 0; debut < ATabSMS.size(); debut += paquet) {
    const size_t nombre = std::min(paquet, ATabSMS.size() - debut);
    ConstruireEntete(AEnteteSMS);
    if (!ConstruireListeSMS(AEnteteSMS, debut, ATabSMS, nombre)) continue;
    Echanger(FRequeteEnvoiSMS, QStringLiteral("RequeteEnvoiSMS.xml"), QStringLiteral("ReponseEnvoiSMS.xml"));
    if (!Options().Envoyer) continue;
    CodeRetourServeurSMS code;
    if (!LaReponseEstOK(code, ATexteErreur)) return code;
    TArrayInfosSMS lus;
    LireReponse(lus);
    ReporterStatuts(lus, ATabSMS, debut, nombre);
  }
  return CRSS_OK;
}

CodeRetourServeurSMS TGestionnaireSMS::RecupererListeDeSMS(const TypeEnteteSMS& AEnteteSMS, TArrayInfosSMS& ATabSMS,
                                                           QString& ATexteErreur) {
  ATexteErreur.clear();
  const size_t paquet = TaillePaquet(Options().NbSMSIDEnvoyesParPaquet);
  for (size_t debut = 0; debut < ATabSMS.size(); debut += paquet) {
    const size_t nombre = std::min(paquet, ATabSMS.size() - debut);
    if (std::none_of(ATabSMS.begin() + qsizetype(debut), ATabSMS.begin() + qsizetype(debut + nombre),
                     [](const TypeInfosSMS& S) { return !S.ID.isEmpty(); }))
      continue;
    ConstruireEntete(AEnteteSMS);
    ConstruireMajSMS(debut, nombre, ATabSMS);
    Echanger(FRequeteMajSMS, QStringLiteral("RequeteMajSMS.xml"), QStringLiteral("ReponseMajSMS.xml"));
    if (!Options().Envoyer) continue;
    CodeRetourServeurSMS code;
    if (!LaReponseEstOK(code, ATexteErreur)) return code;
    TArrayInfosSMS lus;
    LireReponse(lus);
    ReporterStatuts(lus, ATabSMS, debut, nombre);
  }
  return CRSS_OK;
}

CodeRetourServeurSMS TGestionnaireSMS::RecupererTousLesSMS(const TypeEnteteSMS& AEnteteSMS, TArrayInfosSMS& ATabSMS,
                                                           TDateTime ADateDebutImport, TDateTime ADateFinImport,
                                                           QString& ATexteErreur) {
  ATexteErreur.clear();
  ConstruireEntete(AEnteteSMS);
  ConstruireMajGlobale(ADateDebutImport, ADateFinImport);
  Echanger(FRequeteMajGlobaleSMS, QStringLiteral("RequeteMajGlobaleSMS.xml"),
           QStringLiteral("ReponseMajGlobaleSMS.xml"));
  if (!Options().Envoyer) return CRSS_OK;
  CodeRetourServeurSMS code;
  if (!LaReponseEstOK(code, ATexteErreur)) return code;
  LireReponse(ATabSMS);
  return CRSS_OK;
}

QString TGestionnaireSMS::UrlPage(const QString& APage) const {
  const QString serveur = NomServeur();
  if (APage.isEmpty() || serveur.isEmpty()) return {};
  QString url = QStringLiteral("https://") + serveur;
  if (PortServeur() != 443) url += u':' + QString::number(PortServeur());
  return url + (APage.startsWith(u'/') ? APage : u'/' + APage);
}

QString TGestionnaireSMS::URLPourFacture(const QString& ARNE) const {
  const QString page = UrlPage(Options().PageFacture);
  if (page.isEmpty()) return {};
  return page + QStringLiteral("?rne=") + QString::fromLatin1(QUrl::toPercentEncoding(ARNE));
}

QString TGestionnaireSMS::URLPourEtats(const QString& AProduit, const QString& ANoRef, TDateTime ADateDebut,
                                       TDateTime ADateFin, int32_t AGenre, int32_t AHauteur,
                                       const TCouleursEtatsSMS& ACouleurs) const {
  const QString page = UrlPage(Options().PageEtats);
  if (page.isEmpty()) return {};
  const TFormatSettings reglages;
  auto valeur = [](const QString& AValeur) { return QString::fromLatin1(QUrl::toPercentEncoding(AValeur)); };
  return page + Format(FRequeteEtatsSMS, valeur(AProduit), valeur(ANoRef),
                       valeur(FormatDateTime(reglages.ShortDateFormat, ADateDebut, reglages)),
                       valeur(FormatDateTime(reglages.ShortDateFormat, ADateFin, reglages)), AGenre, AHauteur,
                       ACouleurs[0], ACouleurs[1], ACouleurs[2], ACouleurs[3], ACouleurs[4], ACouleurs[5],
                       ACouleurs[6]);
}

namespace {

void InitialiserChemins(QString& AEnvoi, QString& AMaj, QString& AMajGlobale, QString& AEtats) {
  AEnvoi = QStringLiteral("/requetes_entrantes/req_sms.php");
  AMaj = QStringLiteral("/requetes_entrantes/req_maj.php");
  AMajGlobale = QStringLiteral("/4DACTION/RARA_REQUETE_MAJGLOBALE");
  AEtats = QStringLiteral(
      "?produit=%s&noref=%s&datedebut=%s&datefin=%s&genre=%d&hauteur=%d&cLight=0x%.8x&cLegere=0x%.8x"
      "&cClaire=0x%.8x&cMoyen1=0x%.8x&cMoyen2=0x%.8x&cFoncee=0x%.8x&cSombre=0x%.8x");
}

}  // namespace

// ---------------------------------------------------------------------------
// The two versions

TGestionnaireSMSV30::TGestionnaireSMSV30(bool AModeTest) : TGestionnaireSMS(AModeTest) { Initialiser(); }

void TGestionnaireSMSV30::Initialiser() {
  FVersionRARA = QStringLiteral("3.0");
  InitialiserChemins(FRequeteEnvoiSMS, FRequeteMajSMS, FRequeteMajGlobaleSMS, FRequeteEtatsSMS);
}

TGestionnaireSMSV40::TGestionnaireSMSV40(bool AModeTest) : TGestionnaireSMS(AModeTest) { Initialiser(); }

void TGestionnaireSMSV40::Initialiser() {
  FVersionRARA = QStringLiteral("4.0");
  InitialiserChemins(FRequeteEnvoiSMS, FRequeteMajSMS, FRequeteMajGlobaleSMS, FRequeteEtatsSMS);
}

bool TGestionnaireSMSV40::LaReponseEstOK(CodeRetourServeurSMS& ACodeErreur, QString& ATexteErreur) const {
  const TNoeudXml racine = FXMLDoc ? FXMLDoc->ElementDocument() : TNoeudXml();
  if (racine && racine.Attribut(QStringLiteral("VERSION")) != QLatin1String("4.0")) {
    ACodeErreur = CRSS_Erreur;
    ATexteErreur.clear();
    return false;
  }
  return TGestionnaireSMS::LaReponseEstOK(ACodeErreur, ATexteErreur);
}

// ---------------------------------------------------------------------------

bool TesterEnvoiSMS(QString& ATexte) {
  QString raison;
  try {
    std::unique_ptr<TGestionnaireSMS> gestionnaire = TGestionnaireSMS::Creer();
    TypeEnteteSMS entete;
    entete.NoClient = QStringLiteral("12345");
    entete.NoEtablissement = QStringLiteral("1234567A");
    entete.Produit = QStringLiteral("ZOL");
    gestionnaire->ConstruireEntete(entete);
    gestionnaire->Echanger(gestionnaire->RequeteMajSMS(), QStringLiteral("RequeteTestSMS.xml"),
                           QStringLiteral("ReponseTestSMS.xml"));
    CodeRetourServeurSMS code;
    if (gestionnaire->LaReponseEstOK(code, raison)) {
      ATexte = GestionnaireSMS_RS_TestReussi();
      return true;
    }
  } catch (const Exception& E) {
    raison = E.Message();
  }
  ATexte = GestionnaireSMS_RS_TestImpossible();
  if (!raison.isEmpty()) ATexte += QStringLiteral("\r\n") + raison;
  return false;
}

KS_CLASSE_DEFINIE(TGestionnaireSMS)
KS_CLASSE_DEFINIE(TGestionnaireSMSV30)
KS_CLASSE_DEFINIE(TGestionnaireSMSV40)

}  // namespace ks

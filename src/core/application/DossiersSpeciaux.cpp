#include "core/application/DossiersSpeciaux.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>
#include <cstdio>
#include <mutex>
#include <utility>

#include "core/application/Anomalies.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Hachage.h"
#include "core/system/Horloge.h"
#include "core/system/Registre.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(DossiersSpeciaux, ErreurLectureFichierXml, "Erreur Lecture Fichier XML")
KS_CHAINE_RESSOURCE(DossiersSpeciaux, RacineInvalide, "root invalide")
KS_CHAINE_RESSOURCE(DossiersSpeciaux, MagasinIllisible, "Fichier de configuration illisible : %s")
KS_CHAINE_RESSOURCE(DossiersSpeciaux, MagasinMisDeCote, "%s. Le fichier a été mis de côté sous le nom %s.")

namespace {

constexpr QChar cSeparateurDossier = u'/';

QString SansSeparateurFinal(QString AChemin) {
  while (AChemin.size() > 1 && AChemin.endsWith(cSeparateurDossier)) AChemin.chop(1);
  return AChemin;
}

// AChemin, exactly one '/', then ANom (whose own separators at either end
// are dropped); AChemin alone when ANom has nothing else.
QString Ajouter(const QString& AChemin, const QString& ANom) {
  qsizetype debut = 0, fin = ANom.size();
  while (debut < fin && ANom[debut] == cSeparateurDossier) ++debut;
  while (fin > debut && ANom[fin - 1] == cSeparateurDossier) --fin;
  if (debut == fin) return AChemin;
  QString chemin = SansSeparateurFinal(AChemin);
  if (!chemin.endsWith(cSeparateurDossier)) chemin += cSeparateurDossier;
  return chemin + ANom.mid(debut, fin - debut);
}

QString DossierAvecSeparateurFinal(const QString& AChemin) {
  return AChemin.endsWith(cSeparateurDossier) ? AChemin : AChemin + cSeparateurDossier;
}

// A name from outside made one folder name.
QString NomDeDossier(QString ANom) {
  ANom.replace(cSeparateurDossier, u'_');
  ANom.replace(QChar(u'\0'), u'_');
  if (ANom == QStringLiteral(".")) return QStringLiteral("_");
  if (ANom == QStringLiteral("..")) return QStringLiteral("__");
  return ANom;
}

struct TEtatRacine {
  std::mutex Verrou;
  std::optional<QString> Racine;  // nullopt: the default
  bool Enregistre = false;
};

TEtatRacine& EtatRacine() {
  static TEtatRacine etat;
  return etat;
}

QString RacineSousDossier(const QString& ANom) {
  const QString racine = TRacineDonnees::Racine();
  return racine.isEmpty() ? QString() : Ajouter(racine, ANom);
}

const QString cClefSurcharge = QStringLiteral("SOFTWARE\\Quarn Solvane\\SurchargeRepertoiresWindows");

// A root of the registry's override: an absolute path, else nothing.
QString LireSurcharge(TRegistre& ARegistre, const QString& AValeur) {
  const QString valeur = ARegistre.LireClef(cClefSurcharge, AValeur);
  return !ARegistre.WasError() && QDir::isAbsolutePath(valeur) ? SansSeparateurFinal(valeur) : QString();
}

// The program's file name with the extension ".xcfg" in place of its own.
QString NomFichierProgrammeXcfg() {
  const QString nom = QFileInfo(CheminExecutable()).fileName();
  const qsizetype point = nom.lastIndexOf(u'.');
  return (point > 0 ? nom.left(point) : nom) + QStringLiteral(".xcfg");
}

}  // namespace

// ---------------------------------------------------------------------------
// The data root.

QString TRacineDonnees::Racine() {
  TEtatRacine& etat = EtatRacine();
  {
    std::lock_guard verrou(etat.Verrou);
    if (etat.Racine) return *etat.Racine;
  }
  return SansSeparateurFinal(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void TRacineDonnees::Definir(std::optional<QString> ARacine) {
  TEtatRacine& etat = EtatRacine();
  bool enregistrer = false;
  {
    std::lock_guard verrou(etat.Verrou);
    etat.Racine = ARacine ? std::optional<QString>(SansSeparateurFinal(*ARacine)) : std::nullopt;
    enregistrer = !std::exchange(etat.Enregistre, true);
  }
  if (enregistrer) EnregistrerFinalisation(Class());
}

QString TRacineDonnees::RacineCommune() { return RacineSousDossier(QStringLiteral("Commun")); }

QString TRacineDonnees::RacineUtilisateur() { return RacineSousDossier(QStringLiteral("Utilisateur")); }

void TRacineDonnees::Finaliser() {
  TEtatRacine& etat = EtatRacine();
  std::lock_guard verrou(etat.Verrou);
  etat.Racine.reset();
  etat.Enregistre = false;
}

// ---------------------------------------------------------------------------
// The special folders.

TDossierSpecial::TDossierSpecial(IInformationApplication* AInformation, IContexteExecution* AContexte)
    : TObjetInterfacable(true), FInformation(AInformation) {
  TRegistre registre;
  FRacineCommune = LireSurcharge(registre, QStringLiteral("CSIDL_COMMON_APPDATA"));
  FRacineUtilisateur = LireSurcharge(registre, QStringLiteral("CSIDL_APPDATA"));
  if (FRacineCommune.isEmpty()) FRacineCommune = TRacineDonnees::RacineCommune();
  if (FRacineUtilisateur.isEmpty()) FRacineUtilisateur = TRacineDonnees::RacineUtilisateur();

  using N = TypeNiveauDossierSpecial;
  if (AContexte)
    FDossierDonneesApplication = DossierContexte(AContexte);
  else if (FInformation->GenreProduit() != TypeProduitQuarnSolvane::PQS_OUTIL)
    FDossierDonneesApplication =
        Dossier(cRacineDonneesCommunes, N::NDS_AppliVersionnee, cDossierCreer | cDossierPays, {});
  else
    FDossierDonneesApplication = Dossier(cRacineDonneesCommunes, N::NDS_Application, cDossierCreer, {});
}

QString TDossierSpecial::Dossier(uint8_t ARacine, TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                                 const QString& ASousDossier) {
  return DossierApplication(FInformation->CodeProcess(), ARacine, ANiveau, AOptions, ASousDossier);
}

QString TDossierSpecial::DossierApplication(const QString& ANomDossierApplication, uint8_t ARacine,
                                            TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                                            const QString& ASousDossier) {
  using N = TypeNiveauDossierSpecial;
  QString chemin;
  switch (ARacine) {
    case cRacineDonneesCommunes:
      chemin = FRacineCommune;
      break;
    case cRacineDonneesUtilisateur:
      chemin = FRacineUtilisateur;
      break;
    case cRacineTemporaire: {
      // The variable as it is: the folder need not exist yet.
      const QString temporaire = qEnvironmentVariable("TMPDIR");
      chemin = temporaire.isEmpty() ? QStringLiteral("/tmp") : temporaire;
      break;
    }
    default:
      break;
  }
  if (!chemin.isEmpty()) {
    chemin = Ajouter(chemin, QStringLiteral("QuarnSolvane"));
    if (ANiveau > N::NDS_Societe) chemin = Ajouter(chemin, FInformation->NomProduit());
    if (ANiveau > N::NDS_Produit) chemin = Ajouter(chemin, ANomDossierApplication);
    if (ANiveau == N::NDS_ApplicationCommun) {
      chemin = Ajouter(chemin, QStringLiteral("TOUTES VERSIONS"));
    } else if (ANiveau == N::NDS_AppliVersionnee) {
      const QString numeros = TypeVersion(FInformation->Version(), 2).EnChaine(QStringLiteral("-"), 0);
      chemin = Ajouter(chemin, QStringLiteral("VERSION %1 (%2)").arg(numeros, FInformation->LibelleAnnee()));
    }
  } else {
    chemin = RepertoireExecutable();
  }
  if (AOptions & cDossierPays) chemin = Ajouter(chemin, FInformation->CodeLangue().toUpper());
  chemin = DossierAvecSeparateurFinal(Ajouter(chemin, ASousDossier));
  if (AOptions & cDossierCreer) CreerDossierProtege(chemin);
  return chemin;
}

QString TDossierSpecial::DossierContexte(IContexteExecution* AContexte) {
  using N = TypeNiveauDossierSpecial;
  const QString dossier = Dossier(cRacineDonneesCommunes, N::NDS_AppliVersionnee, cDossierCreer | cDossierPays, {});
  QString genre;
  switch (AContexte->GetGenre()) {
    case TypeGenreContexteExecution::GCE_Serveur:
      genre = QStringLiteral("Serveurs");
      break;
    case TypeGenreContexteExecution::GCE_Planning:
      genre = QStringLiteral("Plannings");
      break;
    case TypeGenreContexteExecution::GCE_Installation:
      genre = QStringLiteral("Installations");
      break;
    case TypeGenreContexteExecution::GCE_Aucun:
      return Dossier(cRacineDonneesCommunes, N::NDS_AppliVersionnee, cDossierCreer, {});
  }
  return DossierAvecSeparateurFinal(Ajouter(Ajouter(dossier, genre), NomDeDossier(AContexte->GetNom())));
}

bool TDossierSpecial::SetDossierDonneesApplication(const QString& ADossier) {
  FDossierDonneesApplication = ADossier;
  return CreerDossierProtege(ADossier);
}

// ---------------------------------------------------------------------------
// Configuration stores.

QString CheminPersistanceParametres(const QString& ACheminOuDossier) {
  if (ACheminOuDossier.isEmpty()) {
    const QFileInfo programme(CheminExecutable());
    return Ajouter(programme.path(), NomFichierProgrammeXcfg());
  }
  if (ACheminOuDossier.endsWith(cSeparateurDossier)) return ACheminOuDossier + NomFichierProgrammeXcfg();
  return ACheminOuDossier;
}

TPersistanceParametresApplicatif::TPersistanceParametresApplicatif(TypeNiveauDossierSpecial ANiveau,
                                                                   QString ANomFichier,
                                                                   ISourceConfiguration* ASource)
    : TObjetInterfacable(true), FNiveau(ANiveau), FNomFichier(std::move(ANomFichier)), FSource(ASource) {
  const QString nomVerrou =
      QString::fromLatin1(HacherMD5Chaine(FNomFichier.toLower()).toHex().toUpper());
  FCheminVerrou = Ajouter(QFileInfo(FNomFichier).path(), u'.' + nomVerrou + QStringLiteral(".verrou"));
  Charger();
}

TPersistanceParametresApplicatif::TPersistanceParametresApplicatif(const QString& ACheminOuDossier,
                                                                   ISourceConfiguration* ASource)
    : TPersistanceParametresApplicatif(TypeNiveauDossierSpecial::NDS_Societe,
                                       CheminPersistanceParametres(ACheminOuDossier), ASource) {}

TPersistanceParametresApplicatif::TPersistanceParametresApplicatif(IDossierSpecial* ADossiers,
                                                                   ISourceConfiguration* ASource,
                                                                   const QString& ASousDossier,
                                                                   TypeNiveauDossierSpecial ANiveau)
    : TPersistanceParametresApplicatif(
          ANiveau,
          ADossiers->Dossier(cRacineDonneesCommunes, ANiveau, cDossierCreer | cDossierPays, ASousDossier) +
              QStringLiteral("config.xcfg"),
          ASource) {}

TPersistanceParametresApplicatif::TPersistanceParametresApplicatif(IDossierSpecial* ADossiers,
                                                                   ISourceConfiguration* ASource)
    : TPersistanceParametresApplicatif(
          TypeNiveauDossierSpecial::NDS_Application,
          Ajouter(ADossiers->GetDossierDonneesApplication(), NomFichierProgrammeXcfg()), ASource) {}

void TPersistanceParametresApplicatif::Charger() {
  FErreurChargement.clear();
  FFichierMisDeCote.clear();
  FDocument.reset();
  // A missing folder holds no store, and no lock file can be made there.
  if (TDirectory::Exists(QFileInfo(FNomFichier).path())) {
    TVerrouFichier verrou(FCheminVerrou);
    if (TFile::Exists(FNomFichier)) {
      QFile fichier(FNomFichier);
      if (fichier.open(QIODevice::ReadOnly)) {
        const QByteArray octets = fichier.readAll();
        fichier.close();
        try {
          FDocument = TDocumentXml::ChargerOctets(octets);
        } catch (const EXmlErreur&) {
          FErreurChargement = DossiersSpeciaux_RS_ErreurLectureFichierXml();
        }
        if (FDocument && FDocument->ElementDocument().Nom().toUpper() != QStringLiteral("ROOT")) {
          FErreurChargement = DossiersSpeciaux_RS_RacineInvalide();
          FDocument.reset();
        }
        // Still under the lock: nobody saves meanwhile.
        if (!FDocument) MettreDeCote();
      }
    }
  }
  if (!FDocument) {
    FDocument = std::make_unique<TDocumentXml>();
    FDocument->CreerElementDocument(QStringLiteral("ROOT"));
  }
}

// An unreadable store keeps its bytes: it goes aside under a name of its own
// and the next save writes a new one.
void TPersistanceParametresApplicatif::MettreDeCote() {
  const QString base = FNomFichier + QStringLiteral(".illisible-") +
                       Horloge().Maintenant().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString cible = base;
  for (int numero = 2; TPath::Exists(cible); ++numero) cible = base + u'-' + QString::number(numero);
  const bool deplace = ::rename(QFile::encodeName(FNomFichier).constData(), QFile::encodeName(cible).constData()) == 0 &&
                       SynchroniserDossier(QFileInfo(FNomFichier).path());
  if (deplace) FFichierMisDeCote = cible;
  SignalerAnomalie(Format(DossiersSpeciaux_RS_MagasinIllisible(), FNomFichier),
                   deplace ? Format(DossiersSpeciaux_RS_MagasinMisDeCote(), FErreurChargement, cible)
                           : FErreurChargement);
}

TNoeudXml TPersistanceParametresApplicatif::GetRacine() { return FDocument ? FDocument->ElementDocument() : TNoeudXml{}; }

namespace {

// The first node AXPath selects under the document element of ADocument.
TNoeudXml SelectionnerSousRacine(const TDocumentXml& ADocument, const QString& AXPath) {
  const TNoeudXml racine = ADocument.ElementDocument();
  return racine ? ADocument.SelectionnerPremier(AXPath, racine) : TNoeudXml{};
}

}  // namespace

bool TPersistanceParametresApplicatif::GetSection(const QString& AXPath, TNoeudXml& ASection, int32_t& AVersion,
                                                  bool& ADepuisDefauts) {
  ADepuisDefauts = false;
  AVersion = 0;
  ASection = SelectionnerSousRacine(*FDocument, AXPath);
  if (!ASection) {
    if (TDocumentXml* source = FSource ? FSource->DocumentSource() : nullptr) {
      ASection = SelectionnerSousRacine(*source, AXPath);
      ADepuisDefauts = bool(ASection);
    }
  }
  if (!ASection) return false;
  if (!TryStrToInt(ASection.Attribut(QStringLiteral("VERSION")), AVersion)) AVersion = 1;
  return true;
}

void TPersistanceParametresApplicatif::AjouterSection(const QString& ABalise, int32_t AVersion, TNoeudXml& ASection,
                                                      bool ARemplacer) {
  TNoeudXml racine = FDocument->ElementDocument();
  ASection = racine.PremierElementEnfant(ABalise);
  if (ASection && ARemplacer) {
    ASection.Supprimer();
    ASection = TNoeudXml{};
  }
  if (!ASection) ASection = racine.AjouterElement(ABalise);
  if (AVersion != 0) ASection.SetAttribut(QStringLiteral("VERSION"), QString::number(AVersion));
}

void TPersistanceParametresApplicatif::GetVersionFichier(TypeVersion& AVersion) {
  AVersion = TypeVersion();
  const QString texte = GetRacine().Attribut(QStringLiteral("VERSION"));
  if (texte.isEmpty()) return;
  std::vector<uint8_t> numeros;
  for (const QString& partie : texte.split(u'.')) numeros.push_back(uint8_t(StrToInt(partie)));
  AVersion = TypeVersion(std::move(numeros));
}

void TPersistanceParametresApplicatif::Reinitialiser() {
  FDocument = std::make_unique<TDocumentXml>();
  FDocument->CreerElementDocument(QStringLiteral("ROOT"));
  Sauvegarder();
}

bool TPersistanceParametresApplicatif::Sauvegarder() {
  TNoeudXml racine = FDocument->ElementDocument();
  if (!racine) racine = FDocument->CreerElementDocument(QStringLiteral("ROOT"));
  Ptr<IInformationApplication> information;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information))
    racine.SetAttribut(QStringLiteral("VERSION"), information->Version().EnChaine(QStringLiteral("."), 0));
  const QByteArray octets = FDocument->EnOctets();

  if (!CreerDossierProtege(QFileInfo(FNomFichier).path())) return false;
  {
    TVerrouFichier verrou(FCheminVerrou);
    const bool nouveau = !TPath::Exists(FNomFichier);
    TMemoryStream contenu;
    if (contenu.Write(octets.constData(), int32_t(octets.size())) != octets.size()) return false;
    if (!EcrireFichierEntier(FNomFichier, contenu)) return false;
    // A new store is the service's group's as well.
    if (nouveau) ::chmod(QFile::encodeName(FNomFichier).constData(), 0660);
  }
  if (FSource) {
    try {
      FSource->DocumentEnregistre(*FDocument);
    } catch (const Exception&) {
      // The store is saved: the source's own trouble is its own.
    }
  }
  return true;
}

// ---------------------------------------------------------------------------

bool TListePersistanceParametresApplicatif::Get(TypeNiveauDossierSpecial ANiveau,
                                                Ptr<IPersistanceParametresApplicatif>& APersistance) {
  const auto trouve = FPersistances.find(ANiveau);
  APersistance = trouve == FPersistances.end() ? nullptr : trouve->second;
  return bool(APersistance);
}

void TListePersistanceParametresApplicatif::Ajouter(IPersistanceParametresApplicatif* APersistance) {
  if (!FPersistances.emplace(APersistance->GetGenre(), APersistance).second)
    throw EListError(Exception_RS_DoublonsNonAutorises());
}

KS_CLASSE_DEFINIE(TRacineDonnees)
KS_CLASSE_DEFINIE(TDossierSpecial)
KS_CLASSE_DEFINIE(TPersistanceParametresApplicatif)
KS_CLASSE_DEFINIE(TListePersistanceParametresApplicatif)

}  // namespace ks

#include "database/netbase/NetBase.h"

#include <utility>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/events/Publisher.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Mathematique.h"
#include "core/text/RoutinesTexte.h"
#include "core/system/CompresseurLibzip.h"
#include "database/base/BaseXi.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/base/PublisherBaseXi.h"
#include "database/commandes/CommandesModifications.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/formats/NetFormatter.h"
#include "database/donnees/NetXi.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/verification/VerificationBase.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetBase, DeuxBasesPubliees, "Impossible de publier deux bases")
KS_CHAINE_RESSOURCE(NetBase, ErreurCopieFichier, "Erreur de copie du fichier %s en %s")
KS_CHAINE_RESSOURCE(NetBase, ErreurRenommageFichier, "Erreur de renommage du fichier %s en %s")
KS_CHAINE_RESSOURCE(NetBase, EchecRenommageRepertoireAssocie, "Echec lors du renommage du répertoire associé à la base")

namespace netbase {

// The last part of a path (after its last '/').
QString NomDuCheminNetBase(const QString& AChemin) { return AChemin.mid(AChemin.lastIndexOf(u'/') + 1); }

// The folder part of a path, with its final '/' (empty without one).
QString DossierDuCheminNetBase(const QString& AChemin) { return AChemin.left(AChemin.lastIndexOf(u'/') + 1); }

// AFichier with the first occurrence of the source's companion folder
// replaced by the destination's (case-sensitive); unchanged without it.
QString CheminDestinationNetBase(const QString& AFichier, const QString& ARepertoireSource,
                                 const QString& ARepertoireDestination) {
  const qsizetype position = AFichier.indexOf(ARepertoireSource);
  if (ARepertoireSource.isEmpty() || position < 0) return AFichier;
  QString resultat = AFichier;
  return resultat.replace(position, ARepertoireSource.size(), ARepertoireDestination);
}

// Makes the folder of AChemin when missing; false when it cannot be made.
bool CreerDossierDeNetBase(const QString& AChemin) {
  const QString dossier = DossierDuCheminNetBase(AChemin);
  return dossier.isEmpty() || TDirectory::Exists(dossier) || TDirectory::CreateDirectory(dossier);
}

}  // namespace netbase

TInvocateurMethodes<TEvenementNetBase>& InvocateurEvenementNetBase(TGestionnaireInvocateursMultiples& AGestionnaire) {
  return AGestionnaire.GetInvocateurMultiple<TEvenementNetBase>();
}

// ---------------------------------------------------------------------------
// The base instanciator.

Ptr<IListeNetFormatterClass> TCustomInstanciateurBase::CreerListeNetFormatterClass() { return nullptr; }

Ptr<IContexteSerialisation> TCustomInstanciateurBase::CreerContexteSerialisation(TNetBase* ANetBase) {
  return ks::CreerContexteSerialisation(ANetBase);
}

Ptr<ISessionDeTravail> TCustomInstanciateurBase::CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire,
                                                                       TNetBase* ANetBase, IControleBase* AControleBase) {
  return Nouveau<TNetSessionDeTravail>(AGestionnaire, static_cast<IInfosNetBase*>(ANetBase));
}

std::vector<TypeModeOuvertureFichier> TCustomInstanciateurBase::ModesOuverture() {
  return {TypeModeOuvertureFichier::GOF_LectureEcriture};
}

Detenu<TVerificateurBase> TCustomInstanciateurBase::CreerVerificateur(TBaseXi* ABaseXi) { return nullptr; }

void TCustomInstanciateurBase::Publier(TNetBase* ANetBase) {
  if (ANetBase == FBasePubliee) return;
  if (FBasePubliee && ANetBase) throw Exception(NetBase_RS_DeuxBasesPubliees());
  if (Ptr<IInterlocuteur> interlocuteur = GetInterlocuteurPublication()) {
    if (ANetBase) {
      if (FAvecListeProxies && ANetBase->BaseXi()) interlocuteur->AjouterListeProxies(ANetBase->BaseXi()->ListeProxies());
      interlocuteur->SetContexteSerialisation(ANetBase->ContexteSerialisation());
    } else {
      if (FAvecListeProxies && FBasePubliee && FBasePubliee->BaseXi())
        interlocuteur->RetirerListeProxies(FBasePubliee->BaseXi()->ListeProxies());
      interlocuteur->SetContexteSerialisation(nullptr);
    }
  }
  FBasePubliee = ANetBase;
}

void TCustomInstanciateurBase::ApresLecture(TNetBase* ANetBase) {
  // A base that grants every right is never published.
  if (ANetBase && ANetBase->GetValeurTousDroits() == 0) Publier(ANetBase);
}

void TCustomInstanciateurBase::AvantFermeture(TNetBase* ANetBase) {
  if (ANetBase && ANetBase == FBasePubliee) Publier(nullptr);
  Ptr<IInterlocuteur> interlocuteur = GetInterlocuteurPublication();
  TBaseXi* baseXi = ANetBase ? ANetBase->BaseXi() : nullptr;
  TGestionnaireInvocateursMultiplesCS* gestionnaire = baseXi ? baseXi->GestionnaireInvocateurs() : nullptr;
  if (interlocuteur && gestionnaire && gestionnaire->ListeProxies())
    interlocuteur->RetirerListeProxies(gestionnaire->ListeProxies());
}

// ---------------------------------------------------------------------------
// Creation and destruction.

TNetBase::TNetBase(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                   TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation, TBaseXi* ABaseXi)
    : TObjetInterfacable(false),
      FGestionnaireApplication(AGestionnaireApplication),
      FEtats(AFlagsCreation),
      FBaseXi(ABaseXi),
      FTousDroits(ATousDroits) {
  // A working copy does not keep the instanciator (its source does).
  if (!EtatPresent(AFlagsCreation, EtatNetBaseCopieDeTravail)) FInstanciateur = AInstanciateur;
  FInstanciateurCreation = AInstanciateur;
  if (OptionsLibrairies.netbase.NouvelleBaseCommeExemple) FFlags |= cFlagNetBaseExemple;
}

void TNetBase::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  AttacherBaseXi(FBaseXi);
  // A working copy does not keep the instanciator, but is made by it like
  // any base: it writes through a file object of its own.
  TCustomInstanciateurBase* instanciateur = std::exchange(FInstanciateurCreation, nullptr);
  if (!instanciateur) return;
  FListeNetFormatterClass = instanciateur->CreerListeNetFormatterClass();
  FContexteSerialisation = instanciateur->CreerContexteSerialisation(this);
  FFichierNetBase = instanciateur->CreerFichierNetBase(this, FGestionnaireApplication);
  if (FFichierNetBase) FFichierNetBase->SetNomFichier(QString(), false);
  if (FListeNetFormatterClass)
    FLectureEcritureCommandes = std::make_unique<TLectureEcritureCommandesModifications>(
        FListeNetFormatterClass.get(), FContexteSerialisation.get(), FBaseXi);
  FSession = instanciateur->CreerSessionDeTravail(&FGestionnaire, this, this);
}

TNetBase::~TNetBase() = default;

void TNetBase::Destroy() {
  if (FInstanciateur) FInstanciateur->AvantFermeture(this);
  FSession = nullptr;
  FConvertisseurs.reset();
  // The in-memory base lets go of the proxy lists before they go.
  if (FBaseXi && (FProxiesLocaux || FProxiesDistants) &&
      (FBaseXi->ListeProxies() == FProxiesLocaux.get() || FBaseXi->ListeProxies() == FProxiesDistants.get()))
    TSetupBaseXi::SetListeProxies(*FBaseXi, nullptr);
  FProxiesLocaux.reset();
  FProxiesDistants.reset();
  FLectureEcritureCommandes.reset();
  SetVerificateur(nullptr);
  LibererNetDonnees();
  FBaseXi = nullptr;
  DeclencherEvenement(TypeEvenementNetBase::evt_DestructionBase);
  FFichierNetBase = nullptr;
  TObjetInterfacable::Destroy();
}

void TNetBase::DeclencherEvenement(TypeEvenementNetBase AEvenement) {
  InvocateurEvenementNetBase(FGestionnaire).Invoquer(this, AEvenement);
}

Detenu<TNetBase> TNetBase::NouvelleBaseMemeClasse(int32_t ATousDroits,
                                                  TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                                  TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation,
                                                  TBaseXi* ABaseXi) {
  return NouveauDetenu<TNetBase>(ATousDroits, AGestionnaireApplication, AInstanciateur, AFlagsCreation, ABaseXi);
}

Detenu<TNetBase> TNetBase::CreerCopieTravail() {
  Detenu<TNetBase> copie = NouvelleBaseMemeClasse(FTousDroits, FGestionnaireApplication, FInstanciateur.get(),
                                                   1u << EtatNetBaseCopieDeTravail, FBaseXi);
  copie->FIdentifiant = FIdentifiant;
  copie->FFlags = FFlags;
  copie->FSource = this;
  copie->CopierIdentite(this);
  copie->FVersionDonnees = FVersionDonnees;
  // Its own descriptors over the same tables (they do not become the tables'
  // persistence): what the copy writes is the base's content.
  if (!FVersionDonnees.Numeros.empty()) copie->RecreerNetDonnees();
  return copie;
}

void TNetBase::CopierIdentite(TNetBase* AAutre) {
  FProduitFormat = AAutre->FProduitFormat;
  if (FNomFichier != AAutre->FNomFichier) SetNomFichier(AAutre->FNomFichier, false);
}

// ---------------------------------------------------------------------------
// States.

void TNetBase::ActiverEtat(int AEtat) {
  if (EtatActif(AEtat)) return;
  for (TNetXi* descripteur : FNetTables) descripteur->EtatActive(AEtat);
  FEtats |= 1u << AEtat;
  if (AEtat == EtatNetBaseEnvoiPartiel)
    if (const Ptr<INetEnvoiPartiel> envoi = Supports<INetEnvoiPartiel>(FFichierNetBase)) envoi->SetEnvoiPartiel(true);
}

void TNetBase::DesactiverEtat(int AEtat) {
  if (!EtatActif(AEtat)) return;
  FEtats &= ~(1u << AEtat);
  if (AEtat == EtatNetBaseEnvoiPartiel)
    if (const Ptr<INetEnvoiPartiel> envoi = Supports<INetEnvoiPartiel>(FFichierNetBase)) envoi->SetEnvoiPartiel(false);
  for (TNetXi* descripteur : FNetTables) descripteur->EtatDesactive(AEtat);
}

bool TNetBase::LectureFluxRecu() {
  return EtatActif(EtatNetBaseFluxRecu) && !EtatActif(EtatNetBaseFluxRecuComplet);
}

void TNetBase::SetFlagBase0(bool AValeur) {
  if (AValeur)
    FFlags |= cFlagNetBase0;
  else
    FFlags &= ~cFlagNetBase0;
}

void TNetBase::SetBaseExemple(bool AValeur) {
  if (AValeur)
    FFlags |= cFlagNetBaseExemple;
  else
    FFlags &= ~cFlagNetBaseExemple;
}

void TNetBase::SetEnregistrementCommandes(bool AValeur) {
  FEnregistrementCommandes = AValeur;
  if (AValeur && FSurEnregistrementActif) FSurEnregistrementActif(this);
}

// ---------------------------------------------------------------------------
// Versions and identity.

TypeVersion TNetBase::GetVersionProgramme() { return VersionProgramme(); }

TypeVersion TNetBase::VersionProgramme() {
  Ptr<IInformationApplication> information;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) return information->Version();
  return {};
}

void TNetBase::SetVersions(const TypeVersion& AVersion, bool ACreerConvertisseurs) {
  // 1. Older data will be converted while read (never a received stream).
  if (ACreerConvertisseurs && !LectureFluxRecu() && !AVersion.Numeros.empty() && !(AVersion == FVersionDonnees))
    FConvertisseurs = std::make_unique<TDictionnaireConvertisseurs>();
  // 2. The same version up to the third number: the versions only.
  if (TypeVersion(AVersion, 3) == TypeVersion(FVersionDonnees, 3)) {
    FVersionDonnees = AVersion;
    FVersionFichier = AVersion;
    FVersionSauvegarde = AVersion;
    return;
  }
  // 3. Another version: a base converted across a minor version is a new base.
  if (!FVersionDonnees.Numeros.empty() && FVersionDonnees < TypeVersion(AVersion, 2)) NouvelIdentifiant();
  FVersionDonnees = AVersion;
  FVersionFichier = AVersion;
  FVersionSauvegarde = AVersion;
  LibererNetDonnees();
  if (AVersion.Numeros.empty()) {
    FVersionFichier = {};
    FVersionSauvegarde = {};
  } else {
    RecreerNetDonnees();
  }
}

void TNetBase::LibererConvertisseurs() {
  for (TNetXi* descripteur : FNetTables) descripteur->SetConvertisseurs(nullptr);
  FConvertisseurs.reset();
}

QString TNetBase::Identifiant() const { return EtatActif(EtatNetBaseSansIdentifiant) ? QString() : FIdentifiant; }

void TNetBase::NouvelIdentifiant() { FIdentifiant = TQSFactoryGUID::CreateGUID(); }

bool TNetBase::SetNomFichier(const QString& ANomFichier, bool AConserverSeulement) {
  const QString ancien = FNomFichier;
  const QString nom = ANomFichier.isEmpty() ? QString() : TPath::Make(QString(), ANomFichier, true);
  bool reussi = true;
  if (AConserverSeulement || !FFichierNetBase) {
    FNomFichier = nom;
  } else {
    try {
      FFichierNetBase->SetNomFichier(nom, false);
      FNomFichier = FFichierNetBase->GetNomFichier();
    } catch (const Exception&) {
      // The file keeps the name it had: the base stays as it was.
      FFichierNetBase->SetNomFichier(ancien, false);
      reussi = false;
    }
  }
  if (FNomFichier != ancien) DeclencherEvenement(TypeEvenementNetBase::evt_NomBaseChange);
  return reussi;
}

QString TNetBase::NomAffichage() const {
  return FNomAffichage.isEmpty() ? netbase::NomDuCheminNetBase(FNomFichier) : FNomAffichage;
}

bool TNetBase::FichierOuvertValide(bool AReouvrir) {
  if (!FFichierNetBase) return false;
  try {
    FFichierNetBase->Reouvrir(AReouvrir);
    return FFichierNetBase->EstOuvert();
  } catch (const Exception&) {
    // The question is answered, never raised.
    return false;
  }
}

// ---------------------------------------------------------------------------
// Verification.

void TNetBase::SetVerificateur(Detenu<TVerificateurBase> AVerificateur) {
  if (FVerificateur) TSingletonVerifiables::Enlever(TSingletonVerifiables::Class(), FVerificateur.get());
  FVerificateur = std::move(AVerificateur);
  if (FVerificateur) TSingletonVerifiables::Ajouter(TSingletonVerifiables::Class(), FVerificateur.get());
}

Ptr<IVerifiable> TNetBase::GetVerifiable() { return FVerificateur.get(); }

// ---------------------------------------------------------------------------
// Data items.

TCustomNetDonnee* TNetBase::AjouterNetDonnee(Detenu<TCustomNetDonnee> ADonnee) {
  TCustomNetDonnee* donnee = ADonnee.get();
  if (FNetDonneesParNom.count(donnee->NomDonnee()) != 0) throw EListError(Exception_RS_DoublonsNonAutorises());
  FNetDonnees.push_back(std::move(ADonnee));
  FNetDonneesParNom[donnee->NomDonnee()] = donnee;
  if (TNetXi* descripteur = dynamic_cast<TNetXi*>(donnee)) FNetTables.push_back(descripteur);
  if (FFichierNetBase) FFichierNetBase->DeclarerNetDonnee(donnee);
  return donnee;
}

TCustomNetDonnee* TNetBase::GetNetDonneeParNom(const QString& ANom) {
  QString nom = ANom;
  if (FTranslateurNoms) FTranslateurNoms->TraduireNomNetDonnee(ANom, FVersionFichier, nom);
  const auto it = FNetDonneesParNom.find(nom);
  return it == FNetDonneesParNom.end() ? nullptr : it->second;
}

void TNetBase::LibererNetDonnees() {
  FNetTables.clear();
  FNetDonneesParNom.clear();
  while (!FNetDonnees.empty()) {
    // Taken out before it goes, so that nothing finds it half freed.
    Detenu<TCustomNetDonnee> donnee = std::move(FNetDonnees.back());
    FNetDonnees.pop_back();
  }
}

void TNetBase::SetTranslateurNoms(INetTranslateurNomNetDonnee* ATranslateur) { FTranslateurNoms = ATranslateur; }

void TNetBase::RecreerNetDonnees() { CreerNetDonnees(); }

TNetXi* TNetBase::CreerNetXi(TFabriqueNetXi AFabrique, const TClass& AClasseTable, const TypeVersion& AVersion,
                             const QString& ANom) {
  TXiClientServeur_* table = FBaseXi ? FBaseXi->GetTableFromType(AClasseTable) : nullptr;
  if (AFabrique && FVersionDonnees >= AVersion) {
    Detenu<TNetXi> descripteur = AFabrique(this, AVersion, FSession.get(), ANom, table, FBaseXi);
    descripteur->SetConvertisseurs(FConvertisseurs.get());
    TNetXi* resultat = descripteur.get();
    AjouterNetDonnee(Detenu<TCustomNetDonnee>(descripteur.release()));
    return resultat;
  }
  // Not stored in this version: the table still gives idents (a working
  // copy leaves the base's tables as they are).
  if (table && !EtatActif(EtatNetBaseCopieDeTravail)) table->SetPersistance(Nouveau<TPersistanceBidonPourIdentsAuto>(table).get());
  return nullptr;
}

void TNetBase::ViderBase() {
  if (!FBaseXi) return;
  FBaseXi->ViderBase();
  {
    TPublisherBaseXi* publisher = FBaseXi->Publisher();
    if (publisher) publisher->InhiberEvenementsBase();
    // The events come back however the defaults end.
    struct TReactivationEvenementsNetBase {
      TPublisherBaseXi* Publisher;
      ~TReactivationEvenementsNetBase() {
        if (Publisher) Publisher->DesinhiberEvenementsBase();
      }
    } reactivation{publisher};
    FBaseXi->InitialiserValeursParDefaut();
  }
  if (!LectureFluxRecu() && FInstanciateur) FInstanciateur->ApresOuverture(this);
}

// ---------------------------------------------------------------------------
// The base's files.

QStringList TNetBase::ExtensionsFichiersAnnexes() {
  return {QStringLiteral(".sem"), QStringLiteral(".bak"),  QStringLiteral(".tmp"), QStringLiteral(".zip"),
          QStringLiteral(".sav"), QStringLiteral(".ivb"),  QStringLiteral(".arch"), QStringLiteral(".cfg"),
          QStringLiteral(".sauv"), QStringLiteral(".~kal")};
}

QStringList TNetBase::ListerFichiersBase(const QString& ANomFichier, IFichierNetBase* AFichier,
                                         bool AAvecUtilisateurs) {
  QStringList fichiers;
  if (!AFichier) fichiers.append(ANomFichier);
  if (AAvecUtilisateurs) {
    const QString dossier = RepertoireAssocieBase(ANomFichier) + QStringLiteral("/UTILISATEURS");
    for (const QString& nom : TDirectory::GetFiles(dossier, QStringLiteral("*.*"), true))
      fichiers.append(dossier + u'/' + nom);
  }
  return fichiers;
}

void TNetBase::CopierFichiersBase(const QString& ASource, const QString& ADestination, Ptr<IResultat>& AErreur,
                                  bool ADepuisDisque, const QStringList& AFichiers, IFichierNetBase* AFichier) {
  AErreur = nullptr;
  try {
    if (AFichier) {
      // Emptying the destination first would empty the base itself.
      if (TPath::Make(QString(), ADestination, true) == TPath::Make(QString(), AFichier->GetNomFichier(), true))
        throw EInOutError(Format(NetBase_RS_ErreurCopieFichier(), AFichier->GetNomFichier(), ADestination));
      AFichier->RemplacerParFichierVide(ADestination, AErreur);
      if (AErreur) return;
      AFichier->Copier(ADestination, ADepuisDisque, AErreur);
      if (AErreur) return;
    }
    const QString repertoireSource = RepertoireAssocieBase(ASource);
    const QString repertoireDestination = RepertoireAssocieBase(ADestination);
    for (const QString& fichier : AFichiers) {
      if (!TFile::Exists(fichier)) continue;
      const QString cible = netbase::CheminDestinationNetBase(fichier, repertoireSource, repertoireDestination);
      if (cible == fichier) continue;
      // Each copy is whole or absent: CopierFichier writes beside the target and renames.
      if (!netbase::CreerDossierDeNetBase(cible) || !CopierFichier(fichier, cible, true))
        throw EInOutError(Format(NetBase_RS_ErreurCopieFichier(), fichier, cible));
    }
  } catch (const Exception& e) {
    AErreur = Nouveau<TErreur>(e.Message());
  }
}

void TNetBase::DeplacerFichiersBase(const QString& ASource, const QString& ADestination, Ptr<IResultat>& AErreur,
                                    bool ADeplacer, bool AAvecUtilisateurs) {
  AErreur = nullptr;
  const QStringList fichiers = ListerFichiersBase(ASource, nullptr, AAvecUtilisateurs);
  if (!ADeplacer) {
    CopierFichiersBase(ASource, ADestination, AErreur, true, fichiers, nullptr);
    return;
  }
  std::vector<std::pair<QString, QString>> deplaces;
  try {
    const QString repertoireSource = RepertoireAssocieBase(ASource);
    const QString repertoireDestination = RepertoireAssocieBase(ADestination);
    for (const QString& fichier : fichiers) {
      // The base file takes the destination's path, its extension included.
      const QString cible = fichier == ASource
                                ? ADestination
                                : netbase::CheminDestinationNetBase(fichier, repertoireSource, repertoireDestination);
      if (cible == fichier) continue;
      // A move is a rename, or a copy that reached the disk before the source goes.
      if (!netbase::CreerDossierDeNetBase(cible) || !DeplacerFichier(fichier, cible))
        throw EInOutError(Format(NetBase_RS_ErreurRenommageFichier(), fichier, cible));
      deplaces.emplace_back(fichier, cible);
    }
  } catch (const Exception& e) {
    AErreur = Nouveau<TErreur>(e.Message());
    // The files already moved go back: a refused move leaves the base where it was.
    for (auto it = deplaces.rbegin(); it != deplaces.rend(); ++it) DeplacerFichier(it->second, it->first);
  }
}

bool TNetBase::ZipperFichiersBase(TCompresseurZip* AZip, const QStringList& AFichiers, IFichierNetBase* AFichier) {
  try {
    bool resultat = true;
    if (AFichier) resultat = AFichier->AjouterAZip(AZip);
    for (const QString& fichier : AFichiers) resultat = AZip->AjouterFichier(fichier, true, QString()) && resultat;
    return resultat;
  } catch (const Exception& e) {
    throw EExceptionNet(Nouveau<TErreur>(e.Message()).get());
  }
}

void TNetBase::RenommerBase(const QString& AAncienNom, const QString& ANouveauNom) {
  if (AAncienNom == ANouveauNom) return;
  const QString ancienRepertoire = RepertoireAssocieBase(AAncienNom);
  const QString nouveauRepertoire = RepertoireAssocieBase(ANouveauNom);
  const bool avecRepertoire = TDirectory::Exists(ancienRepertoire) && ancienRepertoire != nouveauRepertoire;
  // Refused before anything moves: the companion folder could not take its new name.
  if (avecRepertoire && TPath::Exists(nouveauRepertoire))
    throw EInOutError(NetBase_RS_EchecRenommageRepertoireAssocie());
  if (!DeplacerFichier(AAncienNom, ANouveauNom))
    throw EInOutError(Format(NetBase_RS_ErreurRenommageFichier(), AAncienNom, ANouveauNom));
  if (avecRepertoire && !TDirectory::Rename(ancienRepertoire, nouveauRepertoire)) {
    // The base file goes back beside its companion folder.
    DeplacerFichier(ANouveauNom, AAncienNom);
    throw EInOutError(NetBase_RS_EchecRenommageRepertoireAssocie());
  }
}

}  // namespace ks

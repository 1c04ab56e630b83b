#include "database/netbase/NetBase.h"

#include <utility>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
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
#include "database/formats/LectureEcritureCommandes.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/formats/NetFormatter.h"
#include "database/formats/SqueletteNetFichier.h"
#include "database/donnees/NetXi.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/netbase/NetBaseFichiers.h"
#include "database/netbase/NetBaseLecture.h"
#include "database/netbase/NetBaseSauvegarde.h"
#include "database/verification/VerificationBase.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetBase, DeuxBasesPubliees, "Impossible de publier deux bases")

namespace netbase {

// The last part of a path (after its last '/').
QString NomDuCheminNetBase(const QString& AChemin) { return AChemin.mid(AChemin.lastIndexOf(u'/') + 1); }

}  // namespace netbase

TInvocateurMethodes<TEvenementNetBase>& InvocateurEvenementNetBase(TGestionnaireInvocateursMultiples& AGestionnaire) {
  return AGestionnaire.GetInvocateurMultiple<TEvenementNetBase>();
}

// ---------------------------------------------------------------------------
// The base instanciator.

Ptr<IListeNetFormatterClass> TCustomInstanciateurBase::CreerListeNetFormatterClass() { return nullptr; }

Ptr<ISessionDeTravail> TCustomInstanciateurBase::CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire,
                                                                       TNetBase* ANetBase, IControleBase* AControleBase) {
  return Nouveau<TNetSessionDeTravail>(AGestionnaire, static_cast<IInfosNetBase*>(ANetBase));
}

std::vector<TypeModeOuvertureFichier> TCustomInstanciateurBase::ModesOuverture() {
  return {TypeModeOuvertureFichier::GOF_LectureEcriture};
}

Detenu<TVerificateurBase> TCustomInstanciateurBase::CreerVerificateur(TBaseXi* ABaseXi) { return nullptr; }

namespace {
TFabriqueListeProxiesBase& FabriqueListeProxiesBase() {
  static TFabriqueListeProxiesBase fabrique = nullptr;
  return fabrique;
}
}  // namespace

void DefinirFabriqueListeProxiesBase(TFabriqueListeProxiesBase AFabrique) { FabriqueListeProxiesBase() = AFabrique; }

void TCustomInstanciateurBase::CreerListeProxies(TNetBase* ANetBase, bool AServeur) {
  if (!ANetBase || !FabriqueListeProxiesBase()) return;
  ANetBase->SetProxiesLocaux(FabriqueListeProxiesBase()(ANetBase, AServeur));
}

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

bool TNetBase::PremiereFois() {
  if (FPremiereFois) return false;
  FPremiereFois = true;
  return true;
}

int64_t TNetBase::TailleFichier() { return FFichierNetBase ? FFichierNetBase->Taille() : 0; }

bool TNetBase::ZipperBase(TCompresseurZip* AZip, bool AAvecUtilisateurs) {
  return TFichiersNetBase::ZipperFichiersBase(
      AZip, TFichiersNetBase::ListerFichiersBase(FNomFichier, FFichierNetBase.get(), AAvecUtilisateurs),
      FFichierNetBase.get());
}

bool TNetBase::BaseModifiee() { return FSession && FSession->EstMarquee(); }

void TNetBase::SauverCourants() {
  if (!FBaseXi) return;
  for (int32_t i = 0; i < FBaseXi->NombreTables(); ++i)
    if (TGestionCourant_* gestion = FBaseXi->GetTableFromIndex(i)->GestionCourant()) gestion->Sauver();
}

void TNetBase::RestaurerCourants() {
  if (!FBaseXi) return;
  for (int32_t i = 0; i < FBaseXi->NombreTables(); ++i)
    if (TGestionCourant_* gestion = FBaseXi->GetTableFromIndex(i)->GestionCourant()) gestion->Restaurer();
}

// ---------------------------------------------------------------------------
// Users' settings and companion paths.

QString TNetBase::NomFichierParametresUtilisateur(uint8_t AGenre, uint32_t ANumero, uint8_t AVariante) {
  return ks::NomFichierParametresUtilisateur(FNomFichier, AGenre, ANumero, AVariante);
}

QString TNetBase::NomFichierDesImpressions(uint8_t AGenre, uint32_t ANumero, uint8_t AVariante) {
  return ks::NomFichierDesImpressions(FNomFichier, AGenre, ANumero, AVariante);
}

QString TNetBase::NomFichierExportAutoIcal(bool ACreerDossier) {
  return ks::NomFichierExportAutoIcal(FNomFichier, ACreerDossier);
}

// ---------------------------------------------------------------------------
// Service proxies.

TListeProxiesServicesInvocables* TNetBase::ProxiesEnCours() const {
  return FProxiesDistants ? FProxiesDistants.get() : FProxiesLocaux.get();
}

void TNetBase::MettreEnPlaceProxies() {
  if (!FBaseXi || EtatActif(EtatNetBaseCopieDeTravail)) return;
  TSetupBaseXi::SetListeProxies(*FBaseXi, FNombreTransactions > 0 ? FProxiesLocaux.get() : ProxiesEnCours());
}

void TNetBase::AttacherBaseXi(TBaseXi* ABaseXi) {
  FBaseXi = ABaseXi;
  MettreEnPlaceProxies();
}

void TNetBase::SetProxiesLocaux(std::unique_ptr<TListeProxiesServicesInvocables> AListe) {
  // The base lets go of the list before it is freed.
  std::unique_ptr<TListeProxiesServicesInvocables> ancienne = std::move(FProxiesLocaux);
  FProxiesLocaux = std::move(AListe);
  MettreEnPlaceProxies();
}

void TNetBase::SetProxiesDistants(std::unique_ptr<TListeProxiesServicesInvocables> AListe) {
  std::unique_ptr<TListeProxiesServicesInvocables> ancienne = std::move(FProxiesDistants);
  FProxiesDistants = std::move(AListe);
  MettreEnPlaceProxies();
}

void TNetBase::IncrementerTransactions() {
  ++FNombreTransactions;
  MettreEnPlaceProxies();
}

void TNetBase::DecrementerTransactions() {
  if (FNombreTransactions > 0) --FNombreTransactions;
  MettreEnPlaceProxies();
}

void TNetBase::SetGestionVerrouillage(IGestionResultatVerrouillageFichier* AGestion) {
  FGestionVerrouillage = AGestion;
}

void TNetBase::SetCompactage(ICompactageNetBase* ACompactage) { FCompactage = ACompactage; }

// ---------------------------------------------------------------------------
// The base's files (NetBaseFichiers.cpp).

QStringList TNetBase::ExtensionsFichiersAnnexes() { return TFichiersNetBase::ExtensionsFichiersAnnexes(); }

QStringList TNetBase::ListerFichiersBase(const QString& ANomFichier, IFichierNetBase* AFichier,
                                         bool AAvecUtilisateurs) {
  return TFichiersNetBase::ListerFichiersBase(ANomFichier, AFichier, AAvecUtilisateurs);
}

void TNetBase::CopierFichiersBase(const QString& ASource, const QString& ADestination, Ptr<IResultat>& AErreur,
                                  bool ADepuisDisque, const QStringList& AFichiers, IFichierNetBase* AFichier) {
  TFichiersNetBase::CopierFichiersBase(ASource, ADestination, AErreur, ADepuisDisque, AFichiers, AFichier);
}

void TNetBase::DeplacerFichiersBase(const QString& ASource, const QString& ADestination, Ptr<IResultat>& AErreur,
                                    bool ADeplacer, bool AAvecUtilisateurs) {
  TFichiersNetBase::DeplacerFichiersBase(ASource, ADestination, AErreur, ADeplacer, AAvecUtilisateurs);
}

bool TNetBase::ZipperFichiersBase(TCompresseurZip* AZip, const QStringList& AFichiers, IFichierNetBase* AFichier) {
  return TFichiersNetBase::ZipperFichiersBase(AZip, AFichiers, AFichier);
}

void TNetBase::RenommerBase(const QString& AAncienNom, const QString& ANouveauNom) {
  TFichiersNetBase::RenommerBase(AAncienNom, ANouveauNom);
}

// ---------------------------------------------------------------------------
// Examining, opening, reading and creating (NetBaseLecture.cpp).

int32_t TNetBase::AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur,
                                 uint8_t AProduit, const TypeVersion& AVersion) {
  return TLectureNetBase(*this).AccepterExamen(AListe, ACode, AErreur, AProduit, AVersion);
}

void TNetBase::ExaminerFichier(const QString& ANomFichier, uint8_t& AProduit, TypeVersion& AVersion) {
  TLectureNetBase(*this).ExaminerFichier(ANomFichier, AProduit, AVersion);
}

void TNetBase::OuvrirFichier(const std::vector<TypeModeOuvertureFichier>& AModes,
                             IGestionResultatVerrouillageFichier* AGestion, IQuestionBackupNetBase* AQuestionBackup) {
  TLectureNetBase(*this).OuvrirFichier(AModes, AGestion, AQuestionBackup);
}

void TNetBase::LireBase(IFournisseurFluxLecture* AFournisseur, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  TLectureNetBase(*this).LireBase(AFournisseur, AProgression, AErreur);
}

void TNetBase::RelireBase(IProgression* AProgression) { TLectureNetBase(*this).RelireBase(AProgression); }

void TNetBase::LireBaseDepuisFichiers(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                                      Ptr<IResultat>& AErreur, IGestionResultatVerrouillageFichier* AGestion,
                                      IQuestionBackupNetBase* AQuestionBackup, IProgression* AProgression,
                                      uint8_t AGenre, uint32_t ANumero, uint8_t AVariante) {
  TLectureNetBase(*this).LireBaseDepuisFichiers(ANomFichier, AModes, AErreur, AGestion, AQuestionBackup, AProgression,
                                                AGenre, ANumero, AVariante);
}

void TNetBase::LireBaseDepuisStream(IBinaryFormatter* AFormateur, IBinaryFormatter* AFormateurParametres,
                                    Ptr<IResultat>& AErreur, IProgression* AProgression) {
  TLectureNetBase(*this).LireBaseDepuisStream(AFormateur, AFormateurParametres, AErreur, AProgression);
}

bool TNetBase::LireParametresSeuls(const QString& ANomFichier) {
  return TLectureNetBase(*this).LireParametresSeuls(ANomFichier);
}

void TNetBase::CreerNouvelleBase(TRemplissageNetBase ARemplir, bool AComplete) {
  TLectureNetBase(*this).CreerNouvelleBase(std::move(ARemplir), AComplete);
}

void TNetBase::CreerFichierBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                                IProgression* AProgression) {
  TLectureNetBase(*this).CreerFichierBase(ANomFichier, AModes, AProgression);
}

void TNetBase::CreerBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                         TRemplissageNetBase ARemplir, IProgression* AProgression) {
  TLectureNetBase(*this).CreerBase(ANomFichier, AModes, std::move(ARemplir), AProgression);
}

// ---------------------------------------------------------------------------
// Writing, saving, copying, flushing and closing (NetBaseSauvegarde.cpp).

void TNetBase::EcrireBase(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  TSauvegardeNetBase(*this).EcrireBase(AFormateur, AProgression, AErreur);
}

void TNetBase::EcrireBaseInterne(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  TSauvegardeNetBase(*this).EcrireBaseInterne(AFormateur, AProgression, AErreur);
}

void TNetBase::EcrireDansFlux(TMemoryStream* AFlux, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  TSauvegardeNetBase(*this).EcrireDansFlux(AFlux, AProgression, AErreur);
}

void TNetBase::Enregistrer(uint8_t AGenre, uint32_t ANumero, Ptr<IResultat>& AErreur,
                           int32_t AModeParametresUtilisateurs, IProgression* AProgression, uint8_t AVariante) {
  TSauvegardeNetBase(*this).Enregistrer(AGenre, ANumero, AErreur, AModeParametresUtilisateurs, AProgression, AVariante);
}

void TNetBase::EnregistrerSous(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                               Ptr<IResultat>& AErreur, IGestionResultatVerrouillageFichier* AGestionVerrouillage,
                               bool AAvecUtilisateurs, uint8_t AGenre, uint32_t ANumero, uint8_t AVariante,
                               IProgression* AProgression) {
  TSauvegardeNetBase(*this).EnregistrerSous(ANomFichier, AModes, AErreur, AGestionVerrouillage, AAvecUtilisateurs,
                                            AGenre, ANumero, AVariante, AProgression);
}

void TNetBase::CopierBase(const QString& ANomFichier, Ptr<IResultat>& AResultat, bool ASupprimerAvant,
                          bool AAvecUtilisateurs) {
  TSauvegardeNetBase(*this).CopierBase(ANomFichier, AResultat, ASupprimerAvant, AAvecUtilisateurs);
}

Ptr<IResultat> TNetBase::CopierBase(const QString& ANomFichier, bool ASupprimerAvant) {
  return TSauvegardeNetBase(*this).CopierBase(ANomFichier, ASupprimerAvant);
}

Ptr<IResultat> TNetBase::CopierBaseEnMemoire(const QString& ANomFichier, TMemoryStream& AImage) {
  return TSauvegardeNetBase(*this).CopierBaseEnMemoire(ANomFichier, AImage);
}

void TNetBase::CopierFichierDansFormatter(IBinaryFormatter* AFormateur, bool AReouvrir) {
  TSauvegardeNetBase(*this).CopierFichierDansFormatter(AFormateur, AReouvrir);
}

void TNetBase::ViderTampons() { TSauvegardeNetBase(*this).ViderTampons(); }

void TNetBase::Fermer() { TSauvegardeNetBase(*this).Fermer(); }

void TNetBase::FermerInterne() { TSauvegardeNetBase(*this).FermerInterne(); }

void TNetBase::FermerAvecParametres(bool ASauver, uint8_t AGenre, IProgression* AProgression, uint8_t AVariante,
                                    uint32_t ANumero) {
  TSauvegardeNetBase(*this).FermerAvecParametres(ASauver, AGenre, AProgression, AVariante, ANumero);
}

bool TNetBase::SupprimerFichiers() { return TSauvegardeNetBase(*this).SupprimerFichiers(); }

void TNetBase::ChargerParametresUtilisateur(uint8_t AGenre, uint32_t ANumero, IProgression* AProgression,
                                            uint8_t AVariante) {
  TSauvegardeNetBase(*this).ChargerParametresUtilisateur(AGenre, ANumero, AProgression, AVariante);
}

void TNetBase::LireParametresUtilisateurs(IBinaryFormatter* AFormateur, IProgression* AProgression,
                                          Ptr<IResultat>& AErreur, IResultat* APrecedente) {
  TSauvegardeNetBase(*this).LireParametresUtilisateurs(AFormateur, AProgression, AErreur, APrecedente);
}

void TNetBase::EnregistrerParametresUtilisateur(const QString& ANomFichier, IProgression* AProgression) {
  TSauvegardeNetBase(*this).EnregistrerParametresUtilisateur(ANomFichier, AProgression);
}

void EcrireFluxMonoFichier(TNetBase* ANetBase, const QStringList& AExclus, TStream* ACible) {
  EcrireFluxMonoFichier(ANetBase ? ANetBase->GetFichierNetBase() : nullptr,
                        ANetBase ? ANetBase->ListeNetFormatterClass() : nullptr, AExclus, ACible);
}

KS_CLASSE_DEFINIE(TCustomInstanciateurBase)
KS_CLASSE_DEFINIE(TNetBase)

}  // namespace ks

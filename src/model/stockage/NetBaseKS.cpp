#include "model/stockage/NetBaseKS.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/Progression.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/TransactionBase.h"
#include "database/netbase/CommandesNotification.h"
#include "database/xi/XiClientServeur.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/base/CompagnonsStockageKS.h"
#include "model/base/NetFormattersKS.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetParametresKS.h"
#include "model/stockage/NetTableKS_FichierExterne.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetBaseKS, CopieFichiersExternes, "Copie des fichiers externes")
KS_CHAINE_RESSOURCE(NetBaseKS, VersionTropAncienne,
                    "%0:s ne permet pas de relire les bases enregistrées avec la version %1:s. Vous devez d'abord "
                    "télécharger %2:s puis ouvrir et enregistrer votre base. ")
KS_CHAINE_RESSOURCE(NetBaseKS, RepertoiresImbriques,
                    "Les fichiers externes de %0:s et de %1:s ne peuvent pas être copiés l'un dans l'autre")
KS_CHAINE_RESSOURCE(NetBaseKS, CopieImpossible, "Les fichiers externes n'ont pas pu être copiés de %0:s vers %1:s")

// ---------------------------------------------------------------------------

TNetDonneeParametresBaseKS::TNetDonneeParametresBaseKS(TNetBase* ABase) : TNetDonneeParametresBase(ABase) {
  SetVersion({7, 0, 0, 0});
}

const std::array<TBlocParametresKS, NombreParametresKS>& BlocsParametresKS() {
  // The order of registration; each block's layout is NetParametresKS.h's.
  static const std::array<TBlocParametresKS, NombreParametresKS> blocs{{
      {"PRMARCHV", TypeParametresKS::pkArchivage, &CreerNetParametresKS},
      {"CFG", TypeParametresKS::pkConfiguration, &CreerNetParametresKS},
      {"PRMEXPICAL", TypeParametresKS::pkExportICAL, &CreerNetParametresKS},
      {"PRMEXPVELMARA", TypeParametresKS::pkExportVelmara, &CreerNetParametresKS},
      {"PRMEXPSQL", TypeParametresKS::pkExportSQL, &CreerNetParametresKS},
      {"PRMEXPTXT", TypeParametresKS::pkExportTexte, &CreerNetParametresKS},
      {"PRMIMPSQL", TypeParametresKS::pkImportSQL, &CreerNetParametresKS},
      {"PRMIMPTXT", TypeParametresKS::pkImportTexte, &CreerNetParametresKS},
      {"INDISPO", TypeParametresKS::pkIndispoParDefaut, &CreerNetParametresKS},
      {"ModifTraduction", TypeParametresKS::pkModificationTraduction, &CreerNetParametresKS},
      {"Notation", TypeParametresKS::pkNotation, &CreerNetParametresKS},
      {"PROPRIETES", TypeParametresKS::pkProprietes, &CreerNetParametresKS},
      {"PRMSAUV", TypeParametresKS::pkSauvegarde, &CreerNetParametresKS},
      {"PRMSAUVMONO", TypeParametresKS::pkSauvegardeMonoposte, &CreerNetParametresKS},
      {"STPR", TypeParametresKS::pkStatutProfesseur, &CreerNetParametresKS},
      {"TPS", TypeParametresKS::pkTemps, &CreerNetParametresKS},
      {"LIBH", TypeParametresKS::pkLibelleHeure, &CreerNetParametresKS},
      {"DP", TypeParametresKS::pkDemiPension, &CreerNetParametresKS},
      {"LIBS", TypeParametresKS::pkLibelleSequence, &CreerNetParametresKS},
      {"SIT", TypeParametresKS::pkSite, &CreerNetParametresKS},
  }};
  return blocs;
}

QString RepertoireFichiersExternesKS(const QString& ANomFichier) {
  if (ANomFichier.isEmpty()) return {};
  const QFileInfo fichier(ANomFichier);
  return QDir::cleanPath(fichier.absolutePath() + QLatin1Char('/') + fichier.completeBaseName());
}

// ---------------------------------------------------------------------------

TNetBaseKS::TNetBaseKS(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                       TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation, TBaseXi* ABaseXi)
    : TNetBaseTrans(ATousDroits, AGestionnaireApplication, AInstanciateur, AFlagsCreation, ABaseXi) {
  AbonnerEvenementsKS(true);
}

void TNetBaseKS::AbonnerEvenementsKS(bool AAbonner) {
  if (FAbonne == AAbonner) return;
  FAbonne = AAbonner;
  auto methode = Methode<&TNetBaseKS::SurEvenementNetBaseKS>(this);
  if (AAbonner) InvocateurEvenementNetBase(Gestionnaire()).Ajouter(methode);
  else InvocateurEvenementNetBase(Gestionnaire()).Enlever(methode);
}

void TNetBaseKS::Destroy() {
  TNetBaseTrans::Destroy();
  AbonnerEvenementsKS(false);
}

void TNetBaseKS::AttacherBaseXi(TBaseXi* ABaseXi) {
  TNetBaseTrans::AttacherBaseXi(ABaseXi);
  FBaseXiKS = dynamic_cast<TBaseXiKS*>(ABaseXi);
}

void TNetBaseKS::CreerNetDonnees() {
  CreerNetParametres();
  FNetTablesKS.fill(nullptr);
  for (const TLigneTableKS& ligne : TablesKS()) FNetTablesKS[std::size_t(ligne.Rang - 1)] = InstancierLigneKS(ligne);
  AjouterNetDonnee(NouveauDetenu<TNetDonneeNotification>(this));
}

TNetXi* TNetBaseKS::InstancierLigneKS(const TLigneTableKS& ALigne) {
  return ALigne.Instancier ? ALigne.Instancier(this, ALigne) : nullptr;
}

void TNetBaseKS::CreerNetParametres() {
  FNetParametres.fill(nullptr);
  FNetDonneeParametres = static_cast<TNetDonneeParametresBaseKS*>(
      AjouterNetDonnee(NouveauDetenu<TNetDonneeParametresBaseKS>(static_cast<TNetBase*>(this))));
  for (const TBlocParametresKS& bloc : BlocsParametresKS()) {
    TParametresBase* parametres = FBaseXiKS ? FBaseXiKS->Parametres(bloc.Parametres) : nullptr;
    const QString nom = QString::fromLatin1(bloc.Nom);
    Detenu<TNetParametresBase> netParametres =
        bloc.Fabrique ? bloc.Fabrique(this, parametres, nom)
                      : NouveauDetenu<TNetParametresBase>(static_cast<TNetBase*>(this), parametres, nom);
    FNetParametres[std::size_t(bloc.Parametres)] = netParametres.get();
    FNetDonneeParametres->AjouterNetParametres(std::move(netParametres));
  }
}

QString TNetBaseKS::NomBasePourCarte() const {
  // A working copy writes under its source's name.
  if (EtatActif(EtatNetBaseCopieDeTravail) && Source()) return Source()->NomFichier();
  return NomFichier();
}

void TNetBaseKS::Etape(int32_t AEtape, Ptr<IResultat>& AErreur) {
  TNetBaseTrans::Etape(AEtape, AErreur);
  if (AEtape == EtapeNetBaseAvantEcriture) RafraichirProprietes();
  if (AEtape == EtapeNetBaseApresLecture)
    if (auto* fichiers = dynamic_cast<TNetFichierExterneCP*>(GetNetDonneeParNom(QStringLiteral("FICHIEREXTERNE"))))
      fichiers->RetablirFichiersApresLecture();
}

void TNetBaseKS::RafraichirProprietes() {
  auto* proprietes =
      FBaseXiKS ? dynamic_cast<IProprietesStockeesKS*>(FBaseXiKS->Parametres(TypeParametresKS::pkProprietes)) : nullptr;
  if (!proprietes) return;
  // State 13 (0x2000): the date of the write is not recorded.
  const bool sansDate = EtatActif(EtatNetBaseSansIdentifiant);
  proprietes->SetDateDerniereModification(sansDate ? TDateTime(0) : Now());
  Ptr<ICarteIdentiteBaseKS> carte;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(carte)) return;
  proprietes->SetCarteIdentite(
      carte->CarteIdentiteXML(FBaseXiKS, QFileInfo(NomBasePourCarte()).completeBaseName(), sansDate));
}

void TNetBaseKS::SurEvenementNetBaseKS(TNetBase*, TypeEvenementNetBase AEvenement) {
  switch (AEvenement) {
    case TypeEvenementNetBase::evt_NomBaseChange: {
      // A working copy (state 9, 0x200) leaves the tables of its source alone.
      if (EtatActif(EtatNetBaseCopieDeTravail) || !BaseXi()) return;
      for (int32_t i = 0; i < BaseXi()->NombreTables(); ++i)
        if (auto* fichiers = dynamic_cast<IFichiersExternesBaseKS*>(BaseXi()->GetTableFromIndex(i)))
          fichiers->ChangerNomBase(NomFichier());
      return;
    }
    case TypeEvenementNetBase::evt_DestructionBase: AbonnerEvenementsKS(false); return;
    default: return;
  }
}

int32_t TNetBaseKS::AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur,
                                   uint8_t AProduit, const TypeVersion& AVersion) {
  const int32_t decision = TNetBaseTrans::AccepterExamen(AListe, ACode, AErreur, AProduit, AVersion);
  // A head that was read and is not refused is read.
  return decision == 0 && ACode == 1 ? 1 : decision;
}

Detenu<TNetBase> TNetBaseKS::NouvelleBaseMemeClasse(int32_t ATousDroits,
                                                    TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                                    TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation,
                                                    TBaseXi* ABaseXi) {
  return NouveauDetenu<TNetBaseKS>(ATousDroits, AGestionnaireApplication, AInstanciateur, AFlagsCreation, ABaseXi);
}

// ---------------------------------------------------------------------------

int32_t TNetBaseClientServeurKS::AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode,
                                                Ptr<IResultat>& AErreur, uint8_t AProduit,
                                                const TypeVersion& AVersion) {
  const int32_t decision = TNetBaseKS::AccepterExamen(AListe, ACode, AErreur, AProduit, AVersion);
  if (decision != 1) return decision;
  // The class that recognised the file: the product's list keeps it.
  const auto* liste = dynamic_cast<TListeNetFormatterClassKS*>(AListe);
  const TNetFormatterClass* classe = liste ? liste->ClasseExaminee() : nullptr;
  if (classe != &TSupFormatterKalMonoFichier::Class() && classe != &TSupFormatterSMPMultiFichier::Class() &&
      classe != &TNetDataBaseFormatterKS7::Class())
    return decision;
  Ptr<IInformationApplication> information = FInformation;
  if (!information && !TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) return decision;
  const TypeVersion programme = information->Version();
  const int32_t majeure = programme.VersionMajeure();
  const TypeVersion minimum{uint8_t(std::max(0, majeure - 3))};
  if (!(AVersion < minimum)) return 1;
  AErreur = Nouveau<TErreur>(Format(NetBaseKS_RS_VersionTropAncienne(), information->LibelleVersionProduit(programme, 2, 0),
                                    information->LibelleVersionProduit(AVersion, 2, cLibelleSansNom).trimmed(),
                                    information->LibelleVersionProduit(minimum, 1, 0)));
  return -1;
}

std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> TNetBaseClientServeurKS::InfosParticipants() {
  std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
  for (IParticipantTransactionKS* participant : FParticipants)
    if (participant)
      if (auto info = participant->InfosNouvelleTransaction()) infos.push_back(std::move(info));
  return infos;
}

void TNetBaseClientServeurKS::CreerTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction) {
  TNetBaseKS::CreerTransaction(ASimulation, ATransaction);
  if (!ATransaction) return;
  std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos = InfosParticipants();
  if (!infos.empty()) ATransaction->AjouterInfosSupplementaires(std::move(infos));
}

bool TNetBaseClientServeurKS::OuvrirNiveauImbrique(uint64_t& AJeton) {
  if (!TNetBaseKS::OuvrirNiveauImbrique(AJeton)) return false;
  try {
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos = InfosParticipants();
    if (!infos.empty()) AjouterInfosNiveauImbrique(std::move(infos));
  } catch (...) {
    // No level is left open behind a failure.
    TerminerNiveauImbrique(AJeton, false);
    throw;
  }
  return true;
}

void TNetBaseClientServeurKS::ApresEnregistrerSous(const QString& AAncienNom, IProgression* AProgression) {
  CopierFichiersExternesKS(AAncienNom, NomFichier(), AProgression);
}

Detenu<TNetBase> TNetBaseClientServeurKS::NouvelleBaseMemeClasse(
    int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
    TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation, TBaseXi* ABaseXi) {
  return NouveauDetenu<TNetBaseClientServeurKS>(ATousDroits, AGestionnaireApplication, AInstanciateur, AFlagsCreation,
                                                ABaseXi);
}

// ---------------------------------------------------------------------------

namespace netbase_ks {
// AInterieur is AExterieur or lies under it.
bool DossierDans(const QString& AInterieur, const QString& AExterieur) {
  return AInterieur == AExterieur || AInterieur.startsWith(AExterieur + QLatin1Char('/'));
}
}  // namespace netbase_ks

void CopierFichiersExternesKS(const QString& AAncienNom, const QString& ANouveauNom, IProgression* AProgression) {
  const QString ancien = RepertoireFichiersExternesKS(AAncienNom);
  const QString nouveau = RepertoireFichiersExternesKS(ANouveauNom);
  if (ancien.isEmpty() || nouveau.isEmpty() || ancien == nouveau) return;
  // Replacing a folder that holds the other one would delete what is to be
  // copied, or copy a folder into itself.
  if (netbase_ks::DossierDans(ancien, nouveau) || netbase_ks::DossierDans(nouveau, ancien))
    throw Exception(Format(NetBaseKS_RS_RepertoiresImbriques(), ancien, nouveau));
  const bool source = TDirectory::Exists(ancien);
  if (!source && !TDirectory::Exists(nouveau)) return;
  if (AProgression) {
    AProgression->SetTexteInfoProgression(NetBaseKS_RS_CopieFichiersExternes());
    AProgression->SetValeur(0);
    AProgression->SetValeurMin(0);
    AProgression->SetValeurMax(
        source ? uint32_t(std::max(0, TDirectory::AllFilesCount(ancien, QStringLiteral("*.*"), true))) : 0u);
    AProgression->Afficher();
  }
  const QString parent = QFileInfo(nouveau).absolutePath();
  if (!TDirectory::CreateDirectory(parent))
    throw Exception(Format(NetBaseKS_RS_CopieImpossible(), ancien, nouveau));
  // What survives a crash: the copy is made in a folder of its own beside the
  // target; until the swap below, the target's previous folder is whole, and
  // a crash leaves at worst a hidden folder ".<name>-XXXXXX" beside it.
  QTemporaryDir copie(parent + QLatin1String("/.") + QFileInfo(nouveau).fileName() + QLatin1String("-XXXXXX"));
  if (!copie.isValid()) throw Exception(Format(NetBaseKS_RS_CopieImpossible(), ancien, nouveau));
  if (source && !TDirectory::CopyDirectory(ancien, copie.path(), true, [AProgression] {
        if (AProgression) AProgression->Progresser(1);
      }))
    throw Exception(Format(NetBaseKS_RS_CopieImpossible(), ancien, nouveau));
  // The swap: the previous folder is moved aside, the copy takes its place,
  // and only then is the previous folder deleted.
  QString ecarte;
  if (TDirectory::Exists(nouveau)) {
    QTemporaryDir place(parent + QLatin1String("/.") + QFileInfo(nouveau).fileName() + QLatin1String("-XXXXXX"));
    if (!place.isValid()) throw Exception(Format(NetBaseKS_RS_CopieImpossible(), ancien, nouveau));
    place.setAutoRemove(false);
    ecarte = place.path();
    QDir().rmdir(ecarte);
    if (!TDirectory::Rename(nouveau, ecarte)) throw Exception(Format(NetBaseKS_RS_CopieImpossible(), ancien, nouveau));
  }
  if (!TDirectory::Rename(copie.path(), nouveau)) {
    if (!ecarte.isEmpty()) TDirectory::Rename(ecarte, nouveau);
    throw Exception(Format(NetBaseKS_RS_CopieImpossible(), ancien, nouveau));
  }
  copie.setAutoRemove(false);
  if (!ecarte.isEmpty()) TDirectory::Delete(ecarte, true);
}

KS_CLASSE_DEFINIE(TNetDonneeParametresBaseKS)
KS_CLASSE_DEFINIE(TNetBaseKS)
KS_CLASSE_DEFINIE(TNetBaseClientServeurKS)

}  // namespace ks

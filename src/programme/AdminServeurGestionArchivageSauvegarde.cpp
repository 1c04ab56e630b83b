/*
 * Reads, resets and changes the archiving and backup settings of the database at index 0 of the
 * list, and starts backups and archives on demand. The base is looked up again at each call and
 * never kept, so a method acts on whatever is loaded at that moment. Settings are read straight
 * from the base's parameter objects, but written through the archiving and backup services.
 * Without a base, getters give default or empty answers and changes do nothing, while the special
 * archive raises an exception.
 */
#include "programme/AdminServeurGestionArchivageSauvegarde.h"

#include <cmath>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Fichiers.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/archives/ConstructeurArchive.h"
#include "model/archives/EmplacementsArchive.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Duree.h"
#include "model/interfaces/ServiceKS_Archivage.h"
#include "model/interfaces/ServiceKS_Sauvegarde.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/services/AccesseursServices.h"
#include "services/taches/TachesAutoKS.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

// Raised both when no folder is configured for the special archive and when the configured one
// does not exist.
KS_CHAINE_RESSOURCE(AdminGestionArchivageSauvegarde, ConfigurationErronee, "Configuration erronée : répertoire")
KS_CHAINE_RESSOURCE(AdminGestionArchivageSauvegarde, SansBase, "Opération invalide sans base chargée")

namespace admin_archivage {

// A key handed to the folder manager, not a path.
const QString cRepertoireArchiveSpeciale = QStringLiteral("ARCHIVESPECIALE");

// Null without a base, and also when the parameter object is of another type, so callers have one
// pointer to test.
TParametresCPSauvegarde* ParametresSauvegarde(TBaseXiKS* ABase) {
  return ABase ? dynamic_cast<TParametresCPSauvegarde*>(ABase->Parametres(TypeParametresKS::pkSauvegarde)) : nullptr;
}
TParametresCPArchivage* ParametresArchivage(TBaseXiKS* ABase) {
  return ABase ? dynamic_cast<TParametresCPArchivage*>(ABase->Parametres(TypeParametresKS::pkArchivage)) : nullptr;
}

// The empty path is ruled out first, then existence, so the write test only runs on a folder that
// is there.
bool Inscriptible(const QString& ARepertoire) {
  return !ARepertoire.isEmpty() && TDirectory::Exists(ARepertoire) && TFile::DroitReelDEcrireDansRepertoire(ARepertoire);
}

// The configured folder, made when missing; else the default one, made when
// missing; empty when neither can be written.
QString RepertoireEffectif(const QString& AConfigure, bool ABase, const std::function<QString()>& ADefaut) {
  // ABase tells whether ADefaut may be called: the callers' lambdas dereference the parameter
  // object, which is null when there is no base.
  QString repertoire = AConfigure;
  if (!repertoire.isEmpty() && !TDirectory::Exists(repertoire)) TDirectory::CreateDirectory(repertoire);
  // Existence is tested again after the attempt to create, so a configured folder that still is
  // not there leads to the default one, as does one that cannot be written.
  if ((!TDirectory::Exists(repertoire) || !TFile::DroitReelDEcrireDansRepertoire(repertoire)) && ABase) {
    repertoire = ADefaut();
    if (!repertoire.isEmpty() && !TDirectory::Exists(repertoire)) TDirectory::CreateDirectory(repertoire);
    if (!Inscriptible(repertoire)) repertoire.clear();
  }
  return repertoire;
}

// The whole record goes out in one call. To change one setting, start from the current values, or
// the other fields are sent with whatever the record holds.
void EcrireArchivage(TBaseXiKS& ABase, const TypeParametresArchivage& A) {
  ServiceDeBase<IServiceArchivage>(ABase)->ModifierParametres(false, A.ArchivageActif, A.OptionsArchivage,
                                                              A.HeureArchivage, A.NombreArchivesMax,
                                                              A.RepertoireArchivage, A.DateProchainArchivage,
                                                              A.AvecPhoto, A.AvecDocJoint, A.AvecLettreType);
}
// The record also carries the counter and date of the last backup, so these are sent along with
// the settings.
void EcrireSauvegarde(TBaseXiKS& ABase, const TypeParametresSauvegarde& A) {
  ServiceDeBase<IServiceSauvegarde>(ABase)->ModifierParametres(false, A.SauvegardeActive, A.FrequenceSauvegarde,
                                                               A.RepertoireSauvegarde, A.CompteurDerniereSauvegarde,
                                                               A.DateDerniereSauvegarde);
}

}  // namespace admin_archivage

using namespace admin_archivage;

TAdminServeurGestionArchivageSauvegarde::TAdminServeurGestionArchivageSauvegarde(IListeNetBases* AListeNetBases)
    : TObjetInterfacable(true), FListeNetBases(AListeNetBases) {}

// Null without a list, without a base at index 0, or when that base is of another type.
TBaseXiKS* TAdminServeurGestionArchivageSauvegarde::Base() const {
  return FListeNetBases ? dynamic_cast<TBaseXiKS*>(FListeNetBases->GetBaseXi(0)) : nullptr;
}

void TAdminServeurGestionArchivageSauvegarde::GetParametresArchivage(TypeParametresArchivage& AValeurs) {
  // Reset first, so that without a base the caller gets default values and not what its record
  // held before.
  AValeurs = TypeParametresArchivage();
  if (TParametresCPArchivage* p = ParametresArchivage(Base())) p->GetRec(AValeurs);
}

void TAdminServeurGestionArchivageSauvegarde::GetParametresSauvegarde(TypeParametresSauvegarde& AValeurs) {
  AValeurs = TypeParametresSauvegarde();
  if (TParametresCPSauvegarde* p = ParametresSauvegarde(Base())) p->GetRec(AValeurs);
}

int32_t TAdminServeurGestionArchivageSauvegarde::GetFrequenceSauvegardeEnHeures() {
  TBaseXiKS* base = Base();
  TTachesAutoKS* taches = base ? TTachesAutoKS::De(*base) : nullptr;
  // -1 means that no backup task exists, which differs from a period that rounds to 0.
  if (!taches || !taches->TacheSauvegarde()) return -1;
  TypeDuree periode;
  taches->TacheSauvegarde()->GetPeriode(periode);
  // The period is in days: 0.25 gives 6 hours. Rounding, not truncating, keeps a period such as
  // 1/24 from falling to 0 through floating-point error; one of 20 minutes does give 0.
  return int32_t(std::lround(periode.FValeur * 24));
}

// Not a plain read: it may create the configured folder or the default one on disk.
void TAdminServeurGestionArchivageSauvegarde::GetRepertoireArchivageEffectif(QString& ARepertoire) {
  TParametresCPArchivage* p = ParametresArchivage(Base());
  ARepertoire = RepertoireEffectif(p ? p->GetRepertoireArchivage() : QString(), p != nullptr,
                                   [p] { return p->GetRepertoireArchivageParDefaut(); });
}

void TAdminServeurGestionArchivageSauvegarde::GetRepertoireSauvegardeEffectif(QString& ARepertoire) {
  TParametresCPSauvegarde* p = ParametresSauvegarde(Base());
  ARepertoire = RepertoireEffectif(p ? p->GetRepertoireSauvegarde() : QString(), p != nullptr,
                                   [p] { return p->GetRepertoireSauvegardeParDefaut(); });
}

// Tests the configured folder as it stands, with no creation and no default. It can therefore be
// false while the effective folder is a usable default one.
bool TAdminServeurGestionArchivageSauvegarde::RepertoireArchivageValide() {
  TParametresCPArchivage* p = ParametresArchivage(Base());
  return p && Inscriptible(p->GetRepertoireArchivage());
}

bool TAdminServeurGestionArchivageSauvegarde::RepertoireSauvegardeValide() {
  TParametresCPSauvegarde* p = ParametresSauvegarde(Base());
  return p && Inscriptible(p->GetRepertoireSauvegarde());
}

// Looks at the file of the net base, not at the parameters: true only when that file exists as an
// object and is open.
bool TAdminServeurGestionArchivageSauvegarde::EtatBaseCourante() {
  TNetBase* netBase = FListeNetBases ? FListeNetBases->GetNetBase(0) : nullptr;
  return netBase && netBase->GetFichierNetBase() && netBase->GetFichierNetBase()->EstOuvert();
}

// AOption only concerns the archiving defaults; the backup ones take no option.
void TAdminServeurGestionArchivageSauvegarde::RetablirParametresParDefaut(bool AOption) {
  RetablirParametresArchivageParDefaut(AOption);
  RetablirParametresSauvegardeParDefaut();
}

void TAdminServeurGestionArchivageSauvegarde::RetablirParametresArchivageParDefaut(bool AOption) {
  TBaseXiKS* base = Base();
  TParametresCPArchivage* p = ParametresArchivage(base);
  // A non-null p implies a non-null base, which is why base is dereferenced below without a test
  // of its own.
  if (!p) return;
  TypeParametresArchivage valeurs;
  p->ValeursParDefaut(AOption, valeurs);
  EcrireArchivage(*base, valeurs);
}

void TAdminServeurGestionArchivageSauvegarde::RetablirParametresSauvegardeParDefaut() {
  TBaseXiKS* base = Base();
  TParametresCPSauvegarde* p = ParametresSauvegarde(base);
  if (!p) return;
  TypeParametresSauvegarde valeurs;
  p->ValeursParDefaut(valeurs);
  EcrireSauvegarde(*base, valeurs);
}

void TAdminServeurGestionArchivageSauvegarde::ModifierParametresArchivage(const TypeParametresArchivage& AValeurs) {
  if (TBaseXiKS* base = Base()) EcrireArchivage(*base, AValeurs);
}

void TAdminServeurGestionArchivageSauvegarde::ModifierParametresSauvegarde(const TypeParametresSauvegarde& AValeurs) {
  if (TBaseXiKS* base = Base()) EcrireSauvegarde(*base, AValeurs);
}

void TAdminServeurGestionArchivageSauvegarde::SauvegarderMaintenant() {
  TBaseXiKS* base = Base();
  TTachesAutoKS* taches = base ? TTachesAutoKS::De(*base) : nullptr;
  if (!taches || !taches->SauvegardeBase()) return;
  Ptr<IResultat> erreur;
  taches->SauvegardeBase()->Sauvegarder(erreur);
}

void TAdminServeurGestionArchivageSauvegarde::ArchiverMaintenant() {
  TBaseXiKS* base = Base();
  TTachesAutoKS* taches = base ? TTachesAutoKS::De(*base) : nullptr;
  if (taches && taches->ArchivageBase()) taches->ArchivageBase()->SauvegarderManuellement();
}

// Year first, so names sort by date: 5 March 2024 at 14:07 gives 2024_03_05_14_07.zip. Nothing
// finer than the minute is kept, so two archives started within the same minute get the same name.
QString TAdminServeurGestionArchivageSauvegarde::NomArchiveSpeciale(double ADate) {
  return FormatDateTime(QStringLiteral("yyyy_mm_dd_hh_nn"), ADate, FormatSettingsUtilisateur()) +
         QStringLiteral(".zip");
}

void TAdminServeurGestionArchivageSauvegarde::CreerArchiveSpeciale() {
  // This folder must already exist; unlike the configured archiving and backup folders, it is not
  // created here. It is checked before the base, so its error comes first when both are absent.
  const QString repertoire = GetRepertoireGestionnaire(cRepertoireArchiveSpeciale);
  if (repertoire.isEmpty() || !TDirectory::Exists(repertoire))
    throw Exception(AdminGestionArchivageSauvegarde_RS_ConfigurationErronee());
  TBaseXiKS* base = Base();
  TNetBase* netBase = FListeNetBases ? FListeNetBases->GetNetBase(0) : nullptr;
  if (!base || !netBase) throw Exception(AdminGestionArchivageSauvegarde_RS_SansBase());
  TypeFichiersAnnexesArchives annexes;
  // Includes the annex kinds of values 0 to 5. The bound is written by hand, so a kind added after
  // them would stay out of the archive until it is raised.
  for (int i = 0; i < 6; ++i) annexes.Inclure(TypeFichierAnnexeArchive(i));
  TConstructeurArchiveBaseComplete constructeur(base, netBase->NomFichier(), annexes);
  constructeur.LancerConstruction(TPath::Make(repertoire, NomArchiveSpeciale(Now().Valeur)), nullptr);
}

KS_CLASSE_DEFINIE(TAdminServeurGestionArchivageSauvegarde)

}  // namespace ks

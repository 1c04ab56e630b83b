#include "model/stockage/NetTableKS_LettreType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_LettreType, ProduitZOL, "ZOL")
KS_CHAINE_RESSOURCE(NetTableKS_LettreType, ProduitVELMARA, "VELMARA")
KS_CHAINE_RESSOURCE(NetTableKS_LettreType, ProduitKS, "KALOSTRENNIUM")

const std::array<TLettreTypePredefinie, 11> cLettresTypesPredefinies = [] {
  using enum TypeOrigineCreationLettreType;
  using enum TypeCategorieMessage;
  using enum TypeGenreIndividu;
  return std::array<TLettreTypePredefinie, 11>{{
      {"ENS_MOTDEPASSE.COU", OCLT_Pre_EnsMotDePasse, CM_MotDePasse, GI_Enseignant, GI_Enseignant, false},
      {"ETU_MOTDEPASSE.COU", OCLT_Pre_EtuMotDePasse, CM_MotDePasse, GI_Etudiant, GI_Etudiant, true},
      {"ETU_RELEVEABS.COU", OCLT_Pre_EtuReleveAbs, CM_Absence, GI_Etudiant, GI_Etudiant, true},
      {"PAR_RELEVEABS.COU", OCLT_Pre_ParReleveAbs, CM_Absence, GI_Parent, GI_Etudiant, true},
      {"PER_MOTDEPASSE.COU", OCLT_Pre_PersonnelMotDePasse, CM_MotDePasse, GI_Personnel, GI_Personnel, false},
      {"ETU_ABSENTEISME.COU", OCLT_Pre_EtuAbsenteisme, CM_Absenteisme, GI_Etudiant, GI_Etudiant, true},
      {"PAR_ABSENTEISME.COU", OCLT_Pre_ParAbsenteisme, CM_Absenteisme, GI_Parent, GI_Etudiant, true},
      {"ETU_DEMANDEJUSTIF.COU", OCLT_Pre_EtuDemandeJustif, CM_Absence, GI_Etudiant, GI_Etudiant, true},
      {"PAR_DEMANDEJUSTIF.COU", OCLT_Pre_ParDemandeJustif, CM_Absence, GI_Parent, GI_Etudiant, true},
      {"ETU_CONVOCATION_ORAL.COU", OCLT_Pre_EtuConvocOral, CM_Oral, GI_Etudiant, GI_Etudiant, true},
      {"PAR_MOTDEPASSE.COU", OCLT_Pre_ParMotDePasse, CM_MotDePasse, GI_Parent, GI_Parent, true},
  }};
}();

namespace net_table_lettre_type {

constexpr auto cOptionnelleNTLT = TypeRegleReference::RR_Optionnelle;
constexpr auto cObligatoireNTLT = TypeRegleReference::RR_Obligatoire;

TXiClientServeur_* FichiersNTLT(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiFichierExterne() : nullptr;
}
TXiClientServeur_* EntetesNTLT(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiEntete() : nullptr;
}
TXiClientServeur_* LettresTypesNTLT(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiLettreType() : nullptr;
}

// The fields both letter-template layouts share, read; the letterhead apart.
template <class E>
void LireLettreTypeNTLT(const TNetXiKS& AD, const E& AEnr, TypeLettreType& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord._OrigineCreation = AEnr._OrigineCreation;
  ARecord.Libelle = AEnr.Libelle;
  ARecord._Categorie = AEnr._Categorie;
  ARecord.IdentLettreTypeSuivante = AEnr.IdentLettreTypeSuivante;
  ARecord.DelaiLettreTypeSuivante = AEnr.DelaiLettreTypeSuivante;
  ARecord.NumeroFichierExterne =
      IdentEnNumero(FichiersNTLT(AD), AEnr.IdentFichierExterne, cObligatoireNTLT, AErreur, AD.TableConvertie());
  ARecord.DateCreation = AEnr.DateCreation;
  ARecord._GenreDestinataire = AEnr._GenreDestinataire;
  ARecord._GenreCible = AEnr._GenreCible;
  ARecord.ProposeeParDefaut = AEnr.ProposeeParDefaut;
  ARecord.ProduitsUtilisateurs = AEnr.ProduitsUtilisateurs;
  ARecord._OptionsVisibilite = uint32_t(AEnr._OptionsVisibilite);
  ARecord.FichierPresent = AEnr.FichierPresent;
  ARecord.EstExtrait = true;
}

// The fields both sent-letter layouts share, read; the people, letterhead and media apart.
template <class E>
void LireLettreEnvoyeeNTLT(const TNetXiKS& AD, const E& AEnr, TypeLettreEnvoyee& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord._GenreDestinataire = AEnr._GenreDestinataire;
  ARecord.NomDestinataire = AEnr.NomDestinataire;
  ARecord.NumeroDestinataire = 0;
  ARecord._GenreCible = AEnr._GenreCible;
  ARecord.NomCible = AEnr.NomCible;
  ARecord.NomClasseCible = AEnr.NomClasseCible;
  ARecord.NumeroCible = 0;
  ARecord._Categorie = AEnr._Categorie;
  ARecord.DateEnvoi = AEnr.DateEnvoi;
  ARecord.NumeroFichierExterne =
      IdentEnNumero(FichiersNTLT(AD), AEnr.IdentFichierExterne, cObligatoireNTLT, AErreur, AD.TableConvertie());
  ARecord.LibelleLettreType = AEnr.LibelleLettreType;
  ARecord.NumeroLettreType =
      IdentEnNumero(LettresTypesNTLT(AD), AEnr.IdentLettreType, cOptionnelleNTLT, AErreur, AD.TableConvertie());
  ARecord.ProduitEnvoyeur = AEnr.ProduitEnvoyeur;
}

// The file of a predefined template: in the letter templates' folder when
// that folder exists and holds it, else in the program's originals; empty
// when neither holds it.
QString FichierPredefiniNTLT(TXiLettreType* ATable, const QString& ANom) {
  const QString lettres = ATable->RepertoireLettresTypes();
  if (!lettres.isEmpty() && QDir(lettres).exists()) {
    const QString chemin = QDir(lettres).filePath(ANom);
    if (QFileInfo(chemin).isFile()) return chemin;
  }
  const QString originaux = ATable->RepertoireLettresTypesOriginales();
  if (originaux.isEmpty()) return {};
  const QString chemin = QDir(originaux).filePath(ANom);
  return QFileInfo(chemin).isFile() ? chemin : QString();
}

// The whole file in a memory stream at position 0; nil when it cannot be read.
std::unique_ptr<TMemoryStream> ChargerFichierNTLT(const QString& AChemin) {
  QFile fichier(AChemin);
  if (AChemin.isEmpty() || !fichier.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray octets = fichier.readAll();
  if (fichier.error() != QFileDevice::NoError) return nullptr;
  auto flux = std::make_unique<TMemoryStream>(std::vector<uint8_t>(octets.begin(), octets.end()));
  flux->Seek(0, TSeekOrigin::soBeginning);
  return flux;
}

// Whether the external file ANumero is missing on disk (no row, no path under its root, or no file).
bool FichierAbsentNTLT(TXiFichierExterne* AFichiers, uint32_t ANumero) {
  if (!AFichiers) return true;
  QString chemin;
  AFichiers->CheminComplet(ANumero, false, chemin);
  return chemin.isEmpty() || !QFileInfo(chemin).isFile();
}

}  // namespace net_table_lettre_type

using namespace net_table_lettre_type;

// --- people by their kind --------------------------------------------------------------

TXiClientServeur_* TableDuGenreIndividuKS(const TNetXiKS& ADescripteur, int32_t AGenre) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  if (!base || !EntierEnGenreIndividu(AGenre)) return nullptr;
  const std::vector<TXiClientServeur_*>& tables = base->AssocParGenre().Tables(TypeInfo<TypeGenreIndividu>());
  return std::size_t(AGenre) < tables.size() ? tables[std::size_t(AGenre)] : nullptr;
}

uint32_t PersonneParGenreKS(const TNetXiKS& ADescripteur, int32_t AGenre, uint32_t AValeur, TypeRegleReference ARegle,
                            bool ALecture, Ptr<IResultat>& AErreur) {
  if (!EntierEnGenreIndividu(AGenre)) return 0;
  TXiClientServeur_* table = TableDuGenreIndividuKS(ADescripteur, AGenre);
  return ALecture ? IdentEnNumero(table, AValeur, ARegle, AErreur, ADescripteur.TableConvertie())
                  : NumeroEnIdent(table, AValeur, ARegle, AErreur, ADescripteur.TableConvertie());
}

QString LibelleProduitEnvoyeurKS(TypeProduitMessage AProduit) {
  switch (AProduit) {
    case TypeProduitMessage::PQS_ZOL: return NetTableKS_LettreType_RS_ProduitZOL();
    case TypeProduitMessage::PQS_VELMARA: return NetTableKS_LettreType_RS_ProduitVELMARA();
    case TypeProduitMessage::PQS_KS: return NetTableKS_LettreType_RS_ProduitKS();
    default: return {};
  }
}

// --- letter templates ------------------------------------------------------------------

void TNetLettreTypeCP::ConvertirLecture(const TypeNetLettreTypeCP& AEnr, TypeLettreType& ARecord,
                                        Ptr<IResultat>& AErreur) {
  LireLettreTypeNTLT(*this, AEnr, ARecord, AErreur);
  ARecord.NumeroEntete =
      IdentEnNumero(EntetesNTLT(*this), AEnr.IdentEntete, cOptionnelleNTLT, AErreur, TableConvertie());
}

void TNetLettreTypeCP::ConvertirEcriture(const TypeLettreType& ARecord, uint32_t, bool, TypeNetLettreTypeCP& AEnr,
                                         Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr._OrigineCreation = ARecord._OrigineCreation;
  AEnr.Libelle = ARecord.Libelle;
  AEnr._Categorie = ARecord._Categorie;
  AEnr.IdentLettreTypeSuivante = ARecord.IdentLettreTypeSuivante;
  AEnr.DelaiLettreTypeSuivante = ARecord.DelaiLettreTypeSuivante;
  AEnr.IdentFichierExterne =
      NumeroEnIdent(FichiersNTLT(*this), ARecord.NumeroFichierExterne, cObligatoireNTLT, AErreur, TableConvertie());
  AEnr.DateCreation = ARecord.DateCreation;
  AEnr._GenreDestinataire = ARecord._GenreDestinataire;
  AEnr._GenreCible = ARecord._GenreCible;
  AEnr.ProposeeParDefaut = ARecord.ProposeeParDefaut;
  AEnr.ProduitsUtilisateurs = ARecord.ProduitsUtilisateurs;
  AEnr._OptionsVisibilite = ARecord._OptionsVisibilite;
  AEnr.FichierPresent = ARecord.FichierPresent;
  AEnr.IdentEntete =
      NumeroEnIdent(EntetesNTLT(*this), ARecord.NumeroEntete, cOptionnelleNTLT, AErreur, TableConvertie());
}

bool TNetLettreType::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_LETTRETYPE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_LETTRETYPE");
  ColonneTexteSQL(AStructure, "ORIGINECREATION", 255);
  TStructureChamp* libelle = ColonneTexteSQL(AStructure, "LIBELLE", 40, true);
  ColonneTexteSQL(AStructure, "CATEGORIE", 255);
  ColonneReferenceSQL(AStructure, "IDENTLETTRETYPESUIVANTE", false);
  ColonneSQLStockee<TStructureChampCardinal>(AStructure, "DELAILETTRETYPESUIVANTE", false);
  ColonneReferenceSQL(AStructure, "IDENTFICHIEREXTERNE", true);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATECREATION", false);
  TStructureChamp* destinataire = ColonneTexteSQL(AStructure, "GENREDESTINATAIRE", 255, true);
  ColonneTexteSQL(AStructure, "GENRECIBLE", 255);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "PROPOSEEPARDEFAUT", false);
  ColonneTexteSQL(AStructure, "OPTIONSVISIBILITE", 255);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "FICHIERPRESENT", false);
  ColonneReferenceSQL(AStructure, "IDENTENTETE", false);
  IndexUniqueSQL(AStructure, "IX_KAL_LETTRETYPE", {libelle, destinataire});
  return true;
}

void TNetLettreType::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                            const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_LETTRETYPEFICHIEREXTERNE", "IDENTFICHIEREXTERNE", "TXiFichierExterne");
  CleEtrangereSQL(AStructure, AStructures, "FK_LETTRETYPEENTETE", "IDENTENTETE", "TXiEntete");
}

void TNetLettreType::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetLettreTypeCP*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("ORIGINECREATION"))->SetValeur(LibelleOrigineCreationLettreType(e._OrigineCreation));
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("CATEGORIE"))->SetValeur(LibelleCategorieMessage(e._Categorie));
  AChamps.GetItem(QStringLiteral("IDENTLETTRETYPESUIVANTE"))->SetValeur(e.IdentLettreTypeSuivante);
  AChamps.GetItem(QStringLiteral("DELAILETTRETYPESUIVANTE"))->SetValeur(e.DelaiLettreTypeSuivante);
  AChamps.GetItem(QStringLiteral("IDENTFICHIEREXTERNE"))->SetValeur(e.IdentFichierExterne);
  AChamps.GetItem(QStringLiteral("DATECREATION"))->SetValeur(double(e.DateCreation));
  AChamps.GetItem(QStringLiteral("GENREDESTINATAIRE"))->SetValeur(LibelleGenreIndividu(e._GenreDestinataire));
  AChamps.GetItem(QStringLiteral("GENRECIBLE"))->SetValeur(LibelleGenreIndividu(e._GenreCible));
  AChamps.GetItem(QStringLiteral("PROPOSEEPARDEFAUT"))->SetValeur(bool(e.ProposeeParDefaut));
  AChamps.GetItem(QStringLiteral("OPTIONSVISIBILITE"))
      ->SetValeur(LibelleOptionsVisibiliteMessage(
          TMethodesEnsembleOptionVisibiliteMessage::CardinalEnEnsemble(e._OptionsVisibilite)));
  AChamps.GetItem(QStringLiteral("FICHIERPRESENT"))->SetValeur(bool(e.FichierPresent));
  AChamps.GetItem(QStringLiteral("IDENTENTETE"))->SetValeur(e.IdentEntete);
}

void TNetLettreTypeAvant10_0_0::ConvertirLecture(const TypeNetLettreTypeAvant10_0_0& AEnr, TypeLettreType& ARecord,
                                                 Ptr<IResultat>& AErreur) {
  LireLettreTypeNTLT(*this, AEnr, ARecord, AErreur);
  ARecord.NumeroEntete = 0;
}

// --- sent letters ----------------------------------------------------------------------

void TNetLettreEnvoyeeCP::ConvertirLecture(const TypeNetLettreEnvoyeeCP& AEnr, TypeLettreEnvoyee& ARecord,
                                           Ptr<IResultat>& AErreur) {
  LireLettreEnvoyeeNTLT(*this, AEnr, ARecord, AErreur);
  ARecord.NumeroEntete =
      IdentEnNumero(EntetesNTLT(*this), AEnr.IdentEntete, cOptionnelleNTLT, AErreur, TableConvertie());
  ARecord.Media = AEnr.Media;
}

void TNetLettreEnvoyeeCP::ConvertirEcriture(const TypeLettreEnvoyee& ARecord, uint32_t, bool,
                                            TypeNetLettreEnvoyeeCP& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr._GenreDestinataire = ARecord._GenreDestinataire;
  AEnr.NomDestinataire = ARecord.NomDestinataire;
  AEnr.IdentDestinataire = 0;
  AEnr._GenreCible = ARecord._GenreCible;
  AEnr.NomCible = ARecord.NomCible;
  AEnr.NomClasseCible = ARecord.NomClasseCible;
  AEnr.IdentCible = 0;
  AEnr._Categorie = ARecord._Categorie;
  AEnr.DateEnvoi = ARecord.DateEnvoi;
  AEnr.IdentFichierExterne =
      NumeroEnIdent(FichiersNTLT(*this), ARecord.NumeroFichierExterne, cObligatoireNTLT, AErreur, TableConvertie());
  AEnr.LibelleLettreType = ARecord.LibelleLettreType;
  AEnr.IdentLettreType =
      NumeroEnIdent(LettresTypesNTLT(*this), ARecord.NumeroLettreType, cOptionnelleNTLT, AErreur, TableConvertie());
  AEnr.ProduitEnvoyeur = ARecord.ProduitEnvoyeur;
  AEnr.IdentEntete =
      NumeroEnIdent(EntetesNTLT(*this), ARecord.NumeroEntete, cOptionnelleNTLT, AErreur, TableConvertie());
  AEnr.Media = ARecord.Media;
}

void TNetLettreEnvoyee::ConvertirLecture(const TypeNetLettreEnvoyeeCP& AEnr, TypeLettreEnvoyee& ARecord,
                                         Ptr<IResultat>& AErreur) {
  TNetLettreEnvoyeeCP::ConvertirLecture(AEnr, ARecord, AErreur);
  ARecord.NumeroDestinataire =
      PersonneParGenreKS(*this, AEnr._GenreDestinataire, AEnr.IdentDestinataire, cOptionnelleNTLT, true, AErreur);
  ARecord.NumeroCible = PersonneParGenreKS(*this, AEnr._GenreCible, AEnr.IdentCible, cOptionnelleNTLT, true, AErreur);
}

void TNetLettreEnvoyee::ConvertirEcriture(const TypeLettreEnvoyee& ARecord, uint32_t ANumero, bool AMode,
                                          TypeNetLettreEnvoyeeCP& AEnr, Ptr<IResultat>& AErreur) {
  TNetLettreEnvoyeeCP::ConvertirEcriture(ARecord, ANumero, AMode, AEnr, AErreur);
  AEnr.IdentDestinataire = PersonneParGenreKS(*this, ARecord._GenreDestinataire, ARecord.NumeroDestinataire,
                                              cOptionnelleNTLT, false, AErreur);
  AEnr.IdentCible =
      PersonneParGenreKS(*this, ARecord._GenreCible, ARecord.NumeroCible, cOptionnelleNTLT, false, AErreur);
}

bool TNetLettreEnvoyee::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_LETTREENVOYEE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_LETTREENVOYEE");
  ColonneTexteSQL(AStructure, "GENREDESTINATAIRE", 50);
  ColonneTexteSQL(AStructure, "NOMDESTINATAIRE", 50);
  ColonneReferenceSQL(AStructure, "IDENTDESTINATAIRE", false);
  ColonneTexteSQL(AStructure, "GENRECIBLE", 50);
  ColonneTexteSQL(AStructure, "NOMCIBLE", 50);
  ColonneTexteSQL(AStructure, "NOMCLASSECIBLE", 73);
  ColonneReferenceSQL(AStructure, "IDENTCIBLE", false);
  ColonneTexteSQL(AStructure, "CATEGORIE", 50);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEENVOI", false);
  ColonneReferenceSQL(AStructure, "IDENTFICHIEREXTERNE", true);
  ColonneTexteSQL(AStructure, "LIBELLELETTRETYPE", 40);
  ColonneReferenceSQL(AStructure, "IDENTLETTRETYPE", true);
  ColonneTexteSQL(AStructure, "PRODUITENVOYEUR", 15);
  ColonneReferenceSQL(AStructure, "IDENTENTETE", false);
  ColonneTexteSQL(AStructure, "MEDIA", 50);
  return true;
}

void TNetLettreEnvoyee::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                               const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_LETTREENVOYEEFICHIEREXT", "IDENTFICHIEREXTERNE", "TXiFichierExterne");
  CleEtrangereSQL(AStructure, AStructures, "FK_LETTREENVOYEELETTRETYPE", "IDENTLETTRETYPE", "TXiLettreType");
  CleEtrangereSQL(AStructure, AStructures, "FK_LETTREENVOYEEENTETE", "IDENTENTETE", "TXiEntete");
}

void TNetLettreEnvoyee::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetLettreEnvoyeeCP*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("GENREDESTINATAIRE"))->SetValeur(LibelleGenreIndividu(e._GenreDestinataire));
  AChamps.GetItem(QStringLiteral("NOMDESTINATAIRE"))->SetValeur(e.NomDestinataire);
  AChamps.GetItem(QStringLiteral("IDENTDESTINATAIRE"))->SetValeur(e.IdentDestinataire);
  AChamps.GetItem(QStringLiteral("GENRECIBLE"))->SetValeur(LibelleGenreIndividu(e._GenreCible));
  AChamps.GetItem(QStringLiteral("NOMCIBLE"))->SetValeur(e.NomCible);
  AChamps.GetItem(QStringLiteral("NOMCLASSECIBLE"))->SetValeur(e.NomClasseCible);
  AChamps.GetItem(QStringLiteral("IDENTCIBLE"))->SetValeur(e.IdentCible);
  AChamps.GetItem(QStringLiteral("CATEGORIE"))->SetValeur(LibelleCategorieMessage(e._Categorie));
  AChamps.GetItem(QStringLiteral("DATEENVOI"))->SetValeur(double(e.DateEnvoi));
  AChamps.GetItem(QStringLiteral("IDENTFICHIEREXTERNE"))->SetValeur(e.IdentFichierExterne);
  AChamps.GetItem(QStringLiteral("LIBELLELETTRETYPE"))->SetValeur(e.LibelleLettreType);
  AChamps.GetItem(QStringLiteral("IDENTLETTRETYPE"))->SetValeur(e.IdentLettreType);
  AChamps.GetItem(QStringLiteral("PRODUITENVOYEUR"))->SetValeur(LibelleProduitEnvoyeurKS(e.ProduitEnvoyeur));
  AChamps.GetItem(QStringLiteral("IDENTENTETE"))->SetValeur(e.IdentEntete);
  AChamps.GetItem(QStringLiteral("MEDIA"))->SetValeur(LibelleMediaLettreEnvoyee(e.Media, true, true, true));
}

void TNetLettreEnvoyeeAvant10_0_0::ConvertirLecture(const TypeNetLettreEnvoyeeAvant10_0_0& AEnr,
                                                    TypeLettreEnvoyee& ARecord, Ptr<IResultat>& AErreur) {
  LireLettreEnvoyeeNTLT(*this, AEnr, ARecord, AErreur);
  // Only teachers, students and guardians were named then, as required references.
  const auto personne = [&](int32_t AGenre, uint32_t AIdent) -> uint32_t {
    if (AGenre < GenreIndividuEnEntier(TypeGenreIndividu::GI_Enseignant) ||
        AGenre > GenreIndividuEnEntier(TypeGenreIndividu::GI_Parent))
      return 0;
    return PersonneParGenreKS(*this, AGenre, AIdent, cObligatoireNTLT, true, AErreur);
  };
  ARecord.NumeroDestinataire = personne(AEnr._GenreDestinataire, AEnr.IdentDestinataire);
  ARecord.NumeroCible = personne(AEnr._GenreCible, AEnr.IdentCible);
  ARecord.NumeroEntete = 0;
  ARecord.Media = {TypeMediaMessage::MLE_Lettre};
}

// --- predefined letter templates -------------------------------------------------------

void TGestionnaireArticlesInitiauxLettreType::CreerArticlesInitiaux(bool ALecture) {
  TBaseXiKS* base = BaseXiKS();
  TXiLettreType* table = base ? base->XiLettreType() : nullptr;
  if (!table) return;
  const bool chercherFichiers = base->Option() == 0 && !ALecture;
  const Ptr<IServiceLettreType> service = GetService<IServiceLettreType>(base->ListeProxies());
  const Ptr<IServiceLettreTypeCP> serviceCP = GetService<IServiceLettreTypeCP>(base->ListeProxies());
  for (const TLettreTypePredefinie& p : cLettresTypesPredefinies) {
    const int32_t origine = OrigineCreationLettreTypeEnEntier(p.Origine);
    const QString libelle = LibelleOrigineCreationLettreType(origine);
    const int32_t destinataire = GenreIndividuEnEntier(p.Destinataire);
    uint32_t numero = 0;
    for (uint32_t n : table->Numeros()) {
      const TypeLettreType& r = table->Lire(n);
      if (r.Libelle == libelle && r._GenreDestinataire == destinataire) {
        numero = n;
        break;
      }
    }
    if (chercherFichiers) {
      const std::unique_ptr<TMemoryStream> flux =
          ChargerFichierNTLT(FichierPredefiniNTLT(table, QString::fromLatin1(p.Fichier)));
      try {
        if (flux && numero != 0 &&
            FichierAbsentNTLT(base->XiFichierExterne(), table->Lire(numero).NumeroFichierExterne)) {
          if (serviceCP) serviceCP->ModifierEnregistrementStreamFichier(numero, flux.get());
        } else if (flux && numero == 0 && service) {
          uint32_t cree = 0;
          if (!service->Creer(QString::fromLatin1(p.Fichier), flux.get(), origine, libelle,
                              CategorieMessageEnEntier(p.Categorie), Now(), destinataire,
                              GenreIndividuEnEntier(p.Cible), p.VisibleEtudiants ? 1u : 0u, cree))
            numero = cree;
        }
      } catch (const Exception&) {
        // The template stays as it was; the next run tries again.
      }
    }
    if (numero != 0) table->AjouterLettreTypeProtegee(numero);
  }
}

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateursLettreType::LettreType(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(80), {&FabriqueNetXiKS<TNetLettreTypeAvant10_0_0>},
                                          &FabriqueNetXiKS<TNetLettreType>, &TXiLettreType::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiLettreType::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxLettreType>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursLettreType::LettreEnvoyee(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(81), {&FabriqueNetXiKS<TNetLettreEnvoyeeAvant10_0_0>},
                           &FabriqueNetXiKS<TNetLettreEnvoyee>, &TXiLettreEnvoyee::Class());
}

}  // namespace ks

#include "model/stockage/NetTableKS_Eleve.h"

#include "core/objects/ChainesRessources.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TypesParametres.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetTelephoneEleve, Fixe, Portable)
KS_TYPE_RECORD_DEFINIE(TypeNetInfoNaissance, Date, IdentLieu, IdentPays, Sexe)
KS_TYPE_RECORD_DEFINIE(TypeNetInfoAnnee, Redoublant, Cursus, IdentModaliteAdmission)
KS_TYPE_RECORD_DEFINIE(TypeNetEleve, Ident, Identifiant, IdentCivilite, Nom, NomJF, Prenom, Adresse, Telephone, NumeroNational,
               NumeroSecuriteS, CleSecuriteS, Commentaire, Cotisation, NumeroContrat, IdentAssurance, IdentMutuelle,
               IdentMotifCotisation, InfoNaissance, InfoAnnee, Email, EstPublie, IdentProprietaire, AvecReceptionSMS,
               DestinataireEnvoiInfo, IdentPhoto)
KS_TYPE_RECORD_DEFINIE(TypeNetEleveAvant_12_0_0, Ident, Identifiant, IdentCivilite, Nom, NomJF, Prenom, Adresse, Telephone,
               NumeroNational, InfoNaissance, InfoAnnee, Email, EstPublie, IdentProprietaire, AvecReceptionSMS,
               DestinataireEnvoiInfo, IdentPhoto)
KS_TYPE_RECORD_DEFINIE(TypeNetEleveAvant_11_0_0, Ident, IdentifiantConnexion, Identifiant, IdentifiantCAS, IdentCivilite, Nom,
               NomJF, Prenom, Adresse, Telephone, NumeroNational, InfoNaissance, InfoAnnee, Email, EstPublie,
               MotDePasse, IdentProprietaire, AvecReceptionSMS, DestinataireEnvoiInfo)
KS_TYPE_RECORD_DEFINIE(TypeNetEleveHistorique, Ident, Nom, NomJF, Prenom, DateNaissance, NumeroNational)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationRessourceEleve, Ident, GenreRessource, IdentRessource, IdentEleve, DateEntree, DateSortie)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationHistoriqueRessourceEleve, Ident, Annee, GenreRessourceHistorique, IdentRessource,
               GenreEleveHistorique, IdentEleve)

KS_CHAINE_RESSOURCE(NetTableKS_Eleve, TableHistoriqueDuGenreInexistant, "Table historique non prise en charge")

namespace net_table_eleve {

// The mobile calling code as a student's row keeps it (blanks trimmed, one
// leading "+" removed), and as it is written back (as it stands).
QString IndicatifLuNTE(QString AIndicatif) { return NormaliserIndicatif(AIndicatif); }
QString IndicatifEcritNTE(QString AIndicatif) { return AIndicatif; }

// The export's name of a resource kind ("" past the six kinds).
QString GenreRessourceSQLNTE(TypeGenreRessource AGenre) {
  static const char* const cGenres[] = {"Professeur", "Groupe", "Classe", "TD", "Option", "Salle"};
  const auto genre = std::size_t(AGenre);
  return genre < std::size(cGenres) ? QString::fromLatin1(cGenres[genre]) : QString();
}

// Whether AGenre is one of the two kinds of its side (AEleve: the
// students', else the promotions').
bool GenreDuCoteNTE(TypeGenreTableHistorique AGenre, bool AEleve) {
  return AEleve ? (AGenre == TypeGenreTableHistorique::TH_Eleve || AGenre == TypeGenreTableHistorique::TH_EleveHistorique)
                : (AGenre == TypeGenreTableHistorique::TH_Promo || AGenre == TypeGenreTableHistorique::TH_PromoHistorique);
}

}  // namespace net_table_eleve

using namespace net_table_eleve;

// --- students ----------------------------------------------------------------------------------

const auto& TNetEleve::Colonnes() {
  using N = TypeNetEleve;
  using X = TypeEleve;
  using NT = TypeNetTelephoneEleve;
  using XT = TypeTelephoneEleve;
  using NP = TypeNetTelephonePortable;
  using XP = TypeTelephonePortable;
  using NN = TypeNetInfoNaissance;
  using XN = TypeInfoNaissance;
  using NA = TypeNetInfoAnnee;
  using XA = TypeInfoAnnee;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_ETUDIANT")
          .Index("IX_KAL_ETUDIANT", "NOM, PRENOM, NAISSANCEDATE")
          .Colonnes("IDENT, IDENTIFIANT, IDENTCIVILITE, NOM, NOMJF, PRENOM, ADRESSE1, ADRESSE2, ADRESSE3, ADRESSE4, "
                    "CODEPOSTAL, IDENTLIEU, IDENTPAYS, IDENTPROVINCE, TELEPHONEFIXE, TELEPHONEPORTABLEINDICATIF, "
                    "TELEPHONEPORTABLENUMERO, NUMERONATIONAL, NUMEROSECURITES, CLESECURITES, COMMENTAIRE, "
                    "COTISATION, NUMEROCONTRAT, IDENTASSURANCE, IDENTMUTUELLE, IDENTMOTIFCOTISATION, "
                    "NAISSANCEDATE, NAISSANCEIDENTLIEU, NAISSANCEIDENTPAYS, NAISSANCESEXE, REDOUBLANT, CURSUS, "
                    "IDENTMODALITEADMISSION, EMAIL, ESTPUBLIE, AVECRECEPTIONSMS, DESTENVOIINFO, "
                    "IDENTPROPRIETAIRE, IDENTPHOTO")
          .Cles("FK_ETUDIANTCIVILITE, FK_ETUDIANTASSURANCE, FK_ETUDIANTMUTUELLE, FK_ETUDIANTMOTIFCOTISATION, "
                "FK_ETUDIANTLIEU, FK_ETUDIANTPAYS, FK_ETUDIANTPROVINCE, FK_ETUDIANTNAISSANCELIEU, "
                "FK_ETUDIANTNAISSANCEPAYS, FK_ETUDIANTMODALITEADMISSION, FK_ETUDIANTPROPRIETAIRE, "
                "FK_ETUDIANTPHOTO"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_ETUDIANT"),
      Copie<&N::Identifiant, &X::Identifiant>(SqlTexte("IDENTIFIANT", 80)),
      Reference<&N::IdentCivilite, &X::NumeroCivilite, &TBaseXiKS::XiCivilite>(
          RR_Tolerante, RR_Obligatoire, SqlReference("IDENTCIVILITE"), Cle("FK_ETUDIANTCIVILITE", "TXiCivilite")),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30, NonNul)),
      Copie<&N::NomJF, &X::NomJF>(SqlTexte("NOMJF", 30)),
      Copie<&N::Prenom, &X::Prenom>(SqlTexte("PRENOM", 25)),
      AdresseStockee<&N::Adresse, &X::Adresse>(RR_Tolerante, RR_Optionnelle, 8, Cle("FK_ETUDIANTLIEU", "TXiLieu"),
                                               Cle("FK_ETUDIANTPAYS", "TXiPays"),
                                               Cle("FK_ETUDIANTPROVINCE", "TXiProvince")),
      SousRecord<&N::Telephone, &X::Telephone>(
          Copie<&NT::Fixe, &XT::Fixe>(SqlTexte("TELEPHONEFIXE", 20)),
          SousRecord<&NT::Portable, &XT::Portable>(
              Conversion<&NP::Indicatif, &XP::Indicatif, &IndicatifLuNTE, &IndicatifEcritNTE>(
                  SqlTexte("TELEPHONEPORTABLEINDICATIF", 20)),
              Copie<&NP::Numero, &XP::Numero>(SqlTexte("TELEPHONEPORTABLENUMERO", 20)))),
      Copie<&N::NumeroNational, &X::NumeroNational>(SqlTexte("NUMERONATIONAL", 16)),
      Copie<&N::NumeroSecuriteS, &X::NumeroSecuriteS>(SqlTexte("NUMEROSECURITES", 50)),
      Copie<&N::CleSecuriteS, &X::CleSecuriteS>(SqlTexte("CLESECURITES", 2)),
      Copie<&N::Commentaire, &X::Commentaire>(SqlTexte("COMMENTAIRE", 250)),
      Copie<&N::Cotisation, &X::Cotisation>(SqlTexte("COTISATION", 10, &CotisationEnLibelle)),
      Copie<&N::NumeroContrat, &X::NumeroContrat>(SqlTexte("NUMEROCONTRAT", 50)),
      Reference<&N::IdentAssurance, &X::NumeroAssurance, &TBaseXiKS::XiAssurance>(
          RR_Tolerante, RR_Obligatoire, SqlReference("IDENTASSURANCE"), Cle("FK_ETUDIANTASSURANCE", "TXiAssurance")),
      Reference<&N::IdentMutuelle, &X::NumeroMutuelle, &TBaseXiKS::XiMutuelle>(
          RR_Tolerante, RR_Obligatoire, SqlReference("IDENTMUTUELLE"), Cle("FK_ETUDIANTMUTUELLE", "TXiMutuelle")),
      Reference<&N::IdentMotifCotisation, &X::MotifCotisation, &TBaseXiKS::XiMotifCotisation>(
          RR_Tolerante, RR_Obligatoire, SqlReference("IDENTMOTIFCOTISATION"),
          Cle("FK_ETUDIANTMOTIFCOTISATION", "TXiMotifCotisation")),
      SousRecord<&N::InfoNaissance, &X::InfoNaissance>(
          Copie<&NN::Date, &XN::Date>(SqlDate("NAISSANCEDATE")),
          Reference<&NN::IdentLieu, &XN::NumeroLieu, &TBaseXiKS::XiLieu>(
              RR_Tolerante, RR_Optionnelle, SqlReference("NAISSANCEIDENTLIEU"), Cle("FK_ETUDIANTNAISSANCELIEU", "TXiLieu")),
          Reference<&NN::IdentPays, &XN::Nationalite, &TBaseXiKS::XiPays>(
              RR_Tolerante, RR_Optionnelle, SqlReference("NAISSANCEIDENTPAYS"), Cle("FK_ETUDIANTNAISSANCEPAYS", "TXiPays")),
          Copie<&NN::Sexe, &XN::Sexe>(SqlSexe("NAISSANCESEXE"))),
      SousRecord<&N::InfoAnnee, &X::InfoAnnee>(
          Copie<&NA::Redoublant, &XA::Redoublant>(SqlBooleen("REDOUBLANT")),
          Copie<&NA::Cursus, &XA::Cursus>(SqlTexte("CURSUS", 60)),
          Reference<&NA::IdentModaliteAdmission, &XA::NumeroModaliteAdmission, &TBaseXiKS::XiModaliteAdmission>(
              RR_Tolerante, RR_Optionnelle, SqlReference("IDENTMODALITEADMISSION"),
              Cle("FK_ETUDIANTMODALITEADMISSION", "TXiModaliteAdmission"))),
      Copie<&N::Email, &X::Email>(SqlTexte("EMAIL", 100)),
      Copie<&N::EstPublie, &X::EstPublie>(SqlBooleen("ESTPUBLIE")),
      Reference<&N::IdentProprietaire, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTPROPRIETAIRE"),
          Cle("FK_ETUDIANTPROPRIETAIRE", "TXiCopieUtilisateur")),
      Copie<&N::AvecReceptionSMS, &X::AvecReceptionSMS>(SqlBooleen("AVECRECEPTIONSMS")),
      Copie<&N::DestinataireEnvoiInfo, &X::DestinataireEnvoiInfo>(SqlBooleen("DESTENVOIINFO")),
      Reference<&N::IdentPhoto, &X::NumeroPhoto, &TBaseXiKS::XiFichierExterne>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTPHOTO"), Cle("FK_ETUDIANTPHOTO", "TXiFichierExterne")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetEleve, TypeEleve, TypeNetEleve>;

// The fields the files of 11.x lack, read as the current record's defaults.
QStringList TNetEleveAvant_12_0_0::ChampsCompletes() {
  return {QStringLiteral("NumeroSecuriteS"), QStringLiteral("CleSecuriteS"),   QStringLiteral("Commentaire"),
          QStringLiteral("Cotisation"),      QStringLiteral("NumeroContrat"),  QStringLiteral("IdentAssurance"),
          QStringLiteral("IdentMutuelle"),   QStringLiteral("IdentMotifCotisation")};
}
template class TNetXiKSAncien<TNetEleveAvant_12_0_0, TNetEleve, TypeNetEleveAvant_12_0_0>;

QStringList TNetEleveAvant_11_0_0::ChampsDifferents() {
  return {QStringLiteral("IdentifiantConnexion"), QStringLiteral("IdentifiantCAS"), QStringLiteral("MotDePasse")};
}

// As 11.x, and no photo.
QStringList TNetEleveAvant_11_0_0::ChampsCompletes() {
  return TNetEleveAvant_12_0_0::ChampsCompletes() << QStringLiteral("IdentPhoto");
}

void TNetEleveAvant_11_0_0::ApresLectureArticle(const TypeNetEleveAvant_11_0_0& AAncien, const TypeNetEleve&,
                                                TypeEleve&, Ptr<IResultat>& AErreur) {
  if (!ActionIdentifiants) return;
  try {
    ActionIdentifiants->SetInfos(AAncien.IdentifiantConnexion, AAncien.IdentifiantCAS, AAncien.MotDePasse);
  } catch (const Exception& ex) {
    // The row keeps no login; the reading goes on.
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(ex.Message()).get());
  }
}
template class TNetXiKSAncien<TNetEleveAvant_11_0_0, TNetEleve, TypeNetEleveAvant_11_0_0>;

// --- students: the logins of a file below 11.0.0 ------------------------------------------

void TActionPLIdentifiantsEleveAvant11_0_0::Executer(uint32_t ANumero, Ptr<IResultat>&) {
  TXiEleve* eleves = BaseXiKS() ? BaseXiKS()->XiEleve() : nullptr;
  if (!eleves) return;
  const QString nom = eleves->ArticleExiste(ANumero) ? eleves->Lire(ANumero).Nom : QString();
  constexpr auto connexion = TypeGenreConnexion::GConnex_Eleve;
  CreerIdentifiants(ANumero, connexion, LoginUnique(nom, connexion), true);
}

// --- students of past years -------------------------------------------------------------------

const auto& TNetEleveHistorique::Colonnes() {
  using N = TypeNetEleveHistorique;
  using X = TypeEleveHistorique;
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(), Copie<&N::Nom, &X::Nom>(), Copie<&N::NomJF, &X::NomJF>(),
      Copie<&N::Prenom, &X::Prenom>(), Copie<&N::DateNaissance, &X::DateNaissance>(),
      Copie<&N::NumeroNational, &X::NumeroNational>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetEleveHistorique, TypeEleveHistorique, TypeNetEleveHistorique>;

// --- memberships of a student in a resource ---------------------------------------------------

const auto& TNetRelationRessourceEleve::Colonnes() {
  using N = TypeNetRelationRessourceEleve;
  using X = TypeRelationRessourceEleve;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_RESSOURCEELEVE")
          .Index("IX_KAL_REL_RESSOURCEELEVE", "GENRERESSOURCE, IDENTRESSOURCE, IDENTELEVE", false),
      Ident<&N::Ident, &X::Ident>("PK_KAL_REL_RESSOURCEELEVE"),
      Copie<&N::GenreRessource, &X::GenreRessource>(SqlTexte("GENRERESSOURCE", 50, &GenreRessourceSQLNTE)),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_REL_RESSOURCEELEVERESS", "TXiRessource")),
      Reference<&N::IdentEleve, &X::NumeroEleve, &TBaseXiKS::XiEleve>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTELEVE", NonNul),
          Cle("FK_REL_RESSOURCEELEVEETUD", "TXiEleve")),
      Copie<&N::DateEntree, &X::DateEntree>(SqlDate("DATEENTREE")),
      Copie<&N::DateSortie, &X::DateSortie>(SqlDate("DATESORTIE")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationRessourceEleve, TypeRelationRessourceEleve, TypeNetRelationRessourceEleve>;

// --- promotions of a student in past years -----------------------------------------------------

TXiClientServeur_* TableDuGenreHistoriqueKS(TBaseXiKS* ABase, TypeGenreTableHistorique AGenre, bool AEleve) {
  if (!ABase || !GenreDuCoteNTE(AGenre, AEleve)) return nullptr;
  const std::vector<TXiClientServeur_*>& tables =
      ABase->AssocParGenre().Tables(TypeInfo<TypeGenreTableHistorique>());
  const auto rang = std::size_t(AGenre);
  return rang < tables.size() ? tables[rang] : nullptr;
}

namespace net_table_eleve {

// One reference of a history link, read (ALecture) or written, in the
// table its kind names; a kind of the other side gives 0 and its error.
uint32_t ReferenceHistoriqueNTE(const TContexteStockage& AContexte, TypeGenreTableHistorique AGenre, bool AEleve,
                                uint32_t AValeur, bool ALecture, Ptr<IResultat>& AErreur) {
  constexpr auto regle = TypeRegleReference::RR_Obligatoire;
  if (!GenreDuCoteNTE(AGenre, AEleve)) {
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(NetTableKS_Eleve_RS_TableHistoriqueDuGenreInexistant()).get());
    return 0;
  }
  TXiClientServeur_* table = TableDuGenreHistoriqueKS(AContexte.Base, AGenre, AEleve);
  return ALecture ? IdentEnNumero(table, AValeur, regle, AErreur, AContexte.Convertie)
                  : NumeroEnIdent(table, AValeur, regle, AErreur, AContexte.Convertie);
}

using TypeNetPromotionNTE = TypeNetRelationHistoriqueRessourceEleve;
using TypePromotionNTE = TypeRelationHistoriqueRessourceEleve;

void LireRessourceHistoriqueNTE(const TContexteStockage& AContexte, const TypeNetPromotionNTE& AEnr,
                                TypePromotionNTE& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.NumeroRessource =
      ReferenceHistoriqueNTE(AContexte, AEnr.GenreRessourceHistorique, false, AEnr.IdentRessource, true, AErreur);
}
void EcrireRessourceHistoriqueNTE(const TContexteStockage& AContexte, const TypePromotionNTE& ARecord,
                                  TypeNetPromotionNTE& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.IdentRessource =
      ReferenceHistoriqueNTE(AContexte, ARecord.GenreRessourceHistorique, false, ARecord.NumeroRessource, false, AErreur);
}
void LireEleveHistoriqueNTE(const TContexteStockage& AContexte, const TypeNetPromotionNTE& AEnr,
                            TypePromotionNTE& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.NumeroEleve = ReferenceHistoriqueNTE(AContexte, AEnr.GenreEleveHistorique, true, AEnr.IdentEleve, true, AErreur);
}
void EcrireEleveHistoriqueNTE(const TContexteStockage& AContexte, const TypePromotionNTE& ARecord,
                              TypeNetPromotionNTE& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.IdentEleve =
      ReferenceHistoriqueNTE(AContexte, ARecord.GenreEleveHistorique, true, ARecord.NumeroEleve, false, AErreur);
}

}  // namespace net_table_eleve

// The resource and the student, each in the table its kind names (the
// kind's row before the reference's).
const auto& TNetRelationHistoriqueRessourceEleve::Colonnes() {
  using N = TypeNetRelationHistoriqueRessourceEleve;
  using X = TypeRelationHistoriqueRessourceEleve;
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(), Copie<&N::Annee, &X::Annee>(),
      Copie<&N::GenreRessourceHistorique, &X::GenreRessourceHistorique>(),
      Ligne<&LireRessourceHistoriqueNTE, &EcrireRessourceHistoriqueNTE, &N::IdentRessource>(),
      Copie<&N::GenreEleveHistorique, &X::GenreEleveHistorique>(),
      Ligne<&LireEleveHistoriqueNTE, &EcrireEleveHistoriqueNTE, &N::IdentEleve>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationHistoriqueRessourceEleve, TypeRelationHistoriqueRessourceEleve,
                                TypeNetRelationHistoriqueRessourceEleve>;

// --- instanciators -----------------------------------------------------------------------------

// The descriptor of the file's layout and, below 11.0.0, the logins' action.
TNetXi* TInstanciateurEleve::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurEleve, TNetEleve>(ANetBase, ALigne);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (auto* ancien = dynamic_cast<TNetEleveAvant_11_0_0*>(descripteur); ancien && base) {
    auto action = std::make_unique<TActionPLIdentifiantsEleveAvant11_0_0>(base);
    ancien->ActionIdentifiants = action.get();
    descripteur->AjouterActionPostLecture(std::move(action));
  }
  return descripteur;
}

TNetXi* TInstanciateurEleveHistorique::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurEleveHistorique, TNetEleveHistorique>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationRessourceEleve::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationRessourceEleve, TNetRelationRessourceEleve>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationHistoriqueRessourceEleve::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationHistoriqueRessourceEleve, TNetRelationHistoriqueRessourceEleve>(
      ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TActionPLIdentifiantsEleveAvant11_0_0)

}  // namespace ks

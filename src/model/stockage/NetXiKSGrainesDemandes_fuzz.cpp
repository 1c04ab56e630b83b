// Seeds of the stored tables' fuzz target: user copies and credentials,
// typologies and course models, cancellations, booking requests, absences,
// roll calls and orals (NetXiKSGraines_fuzz.cpp says why they are apart).
#include <iterator>
#include <tuple>

#include "core/serialisation/ChainesCourtes.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "model/calendrier/Domaine.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_AbsenceEleve.h"
#include "model/stockage/NetTableKS_AnnulationCours.h"
#include "model/stockage/NetTableKS_CopieUtilisateur.h"
#include "model/stockage/NetTableKS_DemandeReservation.h"
#include "model/stockage/NetTableKS_ModeleCours.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/testing/NetXiKSFuzz.h"
#include "model/testing/StockageEssai.h"

namespace {
using namespace ks;
}  // namespace

// Each seed has four parts in a fixed order: one byte for the table's rank, one for the file
// version, a constant 12-byte header, and the record in its stored form. The version byte and the
// record type must change together, or the bytes are read under another layout than the one that
// wrote them. Seeds are only appended, so what Graines already holds is kept.
void ks::essai::GrainesFuzzNetXiKSDemandes(::ks::fuzz::TGraines& Graines) {
  // User copies and credentials, typologies and models, cancellations: a
  // row of each layout (the second byte picks the version: 4 current, 5
  // below 10.0.0, 0 below 10.0.1, 2 below 11.0.0, 3 below 12.0.0).
  {
    // Builds a whole seed from a table name, a version and a record of whatever stored type. The
    // name is turned into its rank at run time, so the seeds follow if the ranks move.
    const auto graine = [&](const char* ANom, char AVersion, const auto& AEnregistrement) {
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(AEnregistrement);
      // The count-and-character constructor gives exactly one byte even for version 0, where a C
      // string literal would give an empty array.
      Graines.append(QByteArray(1, essai::RangFuzzNetXiKS(ANom)) + QByteArray(1, AVersion) +
                     QByteArray::fromHex("070000000100000041725469") +
                     QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size())));
    };
    // Values in braces follow the order of the record's fields, so reordering a stored record
    // changes these seeds too.
    graine("CopieGroupeUtilisateur", '\x04', TypeNetCopieGroupeUtilisateur{7, 3, QStringLiteral("Profs")});
    graine("COPIEUTILISATEUR", '\x04', TypeNetCopieUtilisateur{7, 3, QStringLiteral("Nom"), QStringLiteral("Pr\u00e9nom"), 5});
    graine("COPIEUTILISATEUR", '\x05', TypeNetCopieUtilisateurAvant10_0_0{7, 3, QStringLiteral("Nom"), 0});
    TypeNetAuthentifiant authentifiant;
    authentifiant.Ident = 7;
    authentifiant.IdentIndividu = 1;
    authentifiant.GenreConnexion = TypeGenreConnexion::GConnex_Salle;
    // The enciphered bytes are set directly, 4 for the login and 2 for the password, so the record
    // carries two values of different lengths and no enciphering runs here.
    authentifiant.Login.FValeurChiffree = QByteArray::fromHex("DEADBEEF");
    authentifiant.MotDePasse.FValeurChiffree = QByteArray::fromHex("0102");
    graine("AUTHENTIFIANT", '\x04', authentifiant);
    graine("TYPOLOGIECOURS", '\x04', TypeNetTypologieCours{7, 0x123456, QStringLiteral("TD")});
    // After the name, this older layout takes two more values, 3 and aotcOui, which the current
    // seed above does not have.
    graine("TYPOLOGIECOURS", '\x03',
           TypeNetTypologieCoursAvant12_0_0{7, 0, QStringLiteral("TP"), 3, TypeAppelObligTypologieCoursAvant12_0_0::aotcOui});
    TypeNetModeleCours modele;
    modele.Ident = 7;
    modele.Nom = QStringLiteral("M1");
    modele.IndispoParDefaut = {1, 2};
    graine("MODELECOURS", '\x04', modele);
    TypeNetModeleCoursAvant11_0_0 modele10;
    modele10.Ident = 7;
    // IndispoParDefaut changes shape between layouts: here a leading 5 and a nested group of
    // three, in the current one a flat {1, 2}. Both are non-empty, so the older seed gives the
    // conversion something to carry over.
    modele10.IndispoParDefaut = {5, {1, 2, 3}};
    graine("MODELECOURS", '\x02', modele10);
    // Only Ident is named; the other fields keep their defaults, which makes this the smallest
    // useful record of its layout.
    graine("MODELECOURS", '\x05', TypeNetModeleCoursAvant10_0_0{.Ident = 7});
    graine("PROTECTIONMODELECOURS", '\x04', TypeNetProtectionModeleCours{7, 1, {TypeGenreAdministre::User, 1}});
    graine("RELATIONMODELECOURSFAMILLE", '\x04', TypeNetRelationModeleCoursFamille{7, 1, 1});
    TypeNetAnnulationCours annulation;
    annulation.Ident = 7;
    annulation.Duree = 2;
    // 0x1E has bits 1 to 4 set, so the domain written is not empty; the two relation seeds below
    // use 0x6, bits 1 and 2.
    annulation.DomaineAnnulation = TypeDomaine::DepuisValeur(0x1E);
    graine("ANNULATIONCOURS", '\x04', annulation);
    graine("ANNULATIONCOURS", '\x00', TypeNetAnnulationCoursAvant10_0_1{.Ident = 7});
    graine("ANNULATIONCOURS", '\x03', TypeNetAnnulationCoursAvant12_0_0{.Ident = 7});
    graine("RELATIONANNULATIONCOURSRESSOURCE", '\x04',
           TypeNetRelationAnnulationCoursRessource{7, 1, 1, 1, TypeDomaine::DepuisValeur(0x6)});
    // The older relation has one number fewer before its domain: 7, 1, 1 against 7, 1, 1, 1.
    graine("RELATIONANNULATIONCOURSRESSOURCE", '\x07',
           TypeNetRelationAnnulationCoursRessourceAvant12_0_0{7, 1, 1, TypeDomaine::DepuisValeur(0x6)});
  }
  // Booking requests (each layout), an older course history, absences (each
  // layout), a roll call, an oral and its student.
  {
    // Returns only the header and the record; unlike graine above, the caller must put the rank
    // and version bytes in front.
    const auto bloc = [](const auto& AEnregistrement) {
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(AEnregistrement);
      return QByteArray::fromHex("070000000100000041725469") +
             QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
    };
    // The second byte picks the version: 0 10.0.0, 2 10.5.0, 3 11.5.0, 4 12.0.1, 5 9.0.0, 6 12.0.0.
    TypeNetDemandeReservation demande;
    demande.Ident = 7;
    // 0x101 is 257, too large for one byte, so the seed has two non-zero bytes in this field; the
    // layout before 10.0.0 gets 5 instead.
    demande.GenreDemandeur = 0x101;
    demande.EtatDemande = 1;
    demande.CommentaireDemandeur = QStringLiteral("C\u00e9");
    TypeNetDemandeReservationAvant12_0_0 avant12;
    avant12.Ident = 7;
    avant12.EtatDemande = 1;
    TypeNetDemandeReservationAvant11_0_0 avant11;
    avant11.Ident = 7;
    avant11.IdentCalendrier = 1;
    avant11.IdentHistoriqueCours = 3;
    TypeNetDemandeReservationAvant10_0_0 avant10;
    avant10.Ident = 7;
    avant10.GenreDemandeur = 5;
    TypeNetDemandeReservationHistoriqueCoursAvant11_0_0 historique;
    historique.Ident = 7;
    // In two's complement -1 sets all bits of the field, an extreme value for the reader.
    historique.Place = -1;
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("DEMRESERVATION")) + QByteArray(1, '\x04') + bloc(demande));
    // A version byte fits a layout when its version is below the limit in the type's name and not
    // below the next older limit. 3 is 11.5.0, so it takes Avant12_0_0; 2 is 10.5.0, so
    // Avant11_0_0; 5 is 9.0.0, so Avant10_0_0.
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("DEMRESERVATION")) + QByteArray(1, '\x03') + bloc(avant12));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("DEMRESERVATION")) + QByteArray(1, '\x02') + bloc(avant11));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("DEMRESERVATION")) + QByteArray(1, '\x05') + bloc(avant10));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("DEMRESHISTORIQUECOURS")) + QByteArray(1, '\x02') + bloc(historique));
    TypeNetRelationDemandeReservationDestinataire destinataire;
    destinataire.Ident = 7;
    destinataire.NetDestinataire = {TypeGenreAdministre::User, 3};
    // Byte 0 stands for 10.0.0, yet the record type has no Avant suffix: this seed pairs the
    // unsuffixed layout with an older file version.
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("DEMRESERVATIONDESTINATAIRE")) + QByteArray(1, '\x00') + bloc(destinataire));
    TypeNetAbsenceEleve absence;
    absence.Ident = 7;
    absence.PlaceFin = 3;
    absence.GenreModifiant = TypeGenreModifiant::dmRessource;
    TypeNetAbsenceEleveAvant12_0_1 absence12;
    absence12.Ident = 7;
    TypeNetAbsenceEleveAvant12_0_0 absence11;
    absence11.Ident = 7;
    TypeNetAbsenceEleveAvant10_0_0 absence9;
    absence9.Ident = 7;
    absence9.Reglee = true;
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS(".ABE")) + QByteArray(1, '\x04') + bloc(absence));
    // Byte 6 is 12.0.0, which is below 12.0.1 but not below 12.0.0, so it needs the Avant12_0_1
    // record; 11.5.0, byte 3, falls to Avant12_0_0 on the next line.
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS(".ABE")) + QByteArray(1, '\x06') + bloc(absence12));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS(".ABE")) + QByteArray(1, '\x03') + bloc(absence11));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS(".ABE")) + QByteArray(1, '\x05') + bloc(absence9));
    TypeNetAppel appel;
    appel.Ident = 7;
    appel.Semaine = 4;
    TypeNetOral oral;
    oral.Ident = 7;
    oral.Repartition = TypeRepartitionOral::ro_aleatoire;
    TypeNetRelationOralEleve eleve;
    eleve.Ident = 7;
    eleve.NumeroOrdreOral = 2;
    // These last three tables are seeded in one layout each, at version byte 4; an older layout
    // would need its own record and a matching version byte.
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("APPEL")) + QByteArray(1, '\x04') + bloc(appel));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("ORAL")) + QByteArray(1, '\x04') + bloc(oral));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("RELATIONORALELEVE")) + QByteArray(1, '\x04') + bloc(eleve));
  }
}

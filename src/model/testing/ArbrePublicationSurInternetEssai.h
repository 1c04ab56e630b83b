// The default tree of the web-publication settings, one variable a line in
// creation order: path (name[index] from the root), kind, value text,
// P published or u not. Written from the description of the tree's
// tables; @...@ stand for the values the test base gives (the main
// establishment's name and the four sets of the label parameters).
#pragma once

namespace ks::publication_stockee_test {

// Holds the expected default tree as one raw string, so each tab and line break in it is part of
// the data. The text starts and ends with a line break, which leaves an empty first line when it
// is split. A Categorie line has an empty value between two tabs and comes before the lines of its
// children. Siblings follow creation order, not index order: AccesEspace goes 0, 7, 8, 1, 13, 2.
// The last column belongs to its own line only: under Espace[1]/Onglet[0], Onglet[24] is u while
// its Position is P.
inline constexpr const char* cArbreParDefautNTPSI = R"ARBRE(
Divers[0]	Categorie		P
Divers[0]/NomEtablissement[0]	String	@ETABLISSEMENT@	P
PageAccueil[0]	Categorie		P
PageAccueil[0]/TexteIntroductif[0]	String		P
PageAccueil[0]/AvecEnteteHauteurFixe[0]	Boolean	true	P
PageAccueil[0]/EnteteHauteurFixe[0]	Cardinal	150	P
PageAccueil[0]/EnteteHauteurPourcentage[0]	Cardinal	10	P
PageAccueil[0]/Entete.CouleurFond[0]	Color	#EAE5DD	P
PageAccueil[0]/NomEtablissementCouleurTexte[0]	Color	#FFFFFF	P
PageAccueil[0]/NomEtablissementTailleTexte[0]	Cardinal	26	P
PageAccueil[0]/AdresseLogoEtablissement[0]	String	http://	P
PageAccueil[0]/ImageFond.Genre[0]	Cardinal	1	P
PageAccueil[0]/ImageFond.Adresse[0]	String	http://	P
PageAccueil[0]/AccesEspace[0]	Categorie		P
PageAccueil[0]/AccesEspace[0]/NomEspace[0]	String	Espace Enseignants	P
PageAccueil[0]/AccesEspace[0]/NumeroGenreEspace[0]	Cardinal	0	P
PageAccueil[0]/AccesEspace[0]/Position[0]	Cardinal	1	P
PageAccueil[0]/AccesEspace[0]/TexteInformatif[0]	String		P
PageAccueil[0]/AccesEspace[7]	Categorie		P
PageAccueil[0]/AccesEspace[7]/NomEspace[0]	String	Espace Secrétariat	P
PageAccueil[0]/AccesEspace[7]/NumeroGenreEspace[0]	Cardinal	7	P
PageAccueil[0]/AccesEspace[7]/Position[0]	Cardinal	2	P
PageAccueil[0]/AccesEspace[7]/TexteInformatif[0]	String		P
PageAccueil[0]/AccesEspace[8]	Categorie		P
PageAccueil[0]/AccesEspace[8]/NomEspace[0]	String	Espace Appariteurs	P
PageAccueil[0]/AccesEspace[8]/NumeroGenreEspace[0]	Cardinal	8	P
PageAccueil[0]/AccesEspace[8]/Position[0]	Cardinal	3	P
PageAccueil[0]/AccesEspace[8]/TexteInformatif[0]	String		P
PageAccueil[0]/AccesEspace[1]	Categorie		P
PageAccueil[0]/AccesEspace[1]/NomEspace[0]	String	Espace Étudiants	P
PageAccueil[0]/AccesEspace[1]/NumeroGenreEspace[0]	Cardinal	1	P
PageAccueil[0]/AccesEspace[1]/Position[0]	Cardinal	4	P
PageAccueil[0]/AccesEspace[1]/TexteInformatif[0]	String		P
PageAccueil[0]/AccesEspace[13]	Categorie		P
PageAccueil[0]/AccesEspace[13]/NomEspace[0]	String	Espace Parents	P
PageAccueil[0]/AccesEspace[13]/NumeroGenreEspace[0]	Cardinal	13	P
PageAccueil[0]/AccesEspace[13]/Position[0]	Cardinal	5	P
PageAccueil[0]/AccesEspace[13]/TexteInformatif[0]	String		P
PageAccueil[0]/AccesEspace[2]	Categorie		P
PageAccueil[0]/AccesEspace[2]/NomEspace[0]	String	Espace Invités	P
PageAccueil[0]/AccesEspace[2]/NumeroGenreEspace[0]	Cardinal	2	P
PageAccueil[0]/AccesEspace[2]/Position[0]	Cardinal	6	P
PageAccueil[0]/AccesEspace[2]/TexteInformatif[0]	String		P
Espace[0]	Categorie		P
Espace[0]/PublierAide[0]	Boolean	true	u
Espace[0]/Theme[0]	Cardinal	7	P
Espace[0]/CouleurPersonnalisee[0]	Color	#98D9A5	P
Espace[0]/ImageFond.Genre[0]	Cardinal	1	P
Espace[0]/ImageFond.Adresse[0]	String	http://	P
Espace[0]/NumeroGenreEspace[0]	Cardinal	0	P
Espace[0]/NumeroGenreRessource[0]	Cardinal	0	P
Espace[0]/AvecRecherche[0]	Boolean	true	P
Espace[0]/LongueurMotDePasse[0]	Cardinal	8	P
Espace[0]/NumeroGenreRecherche[0]	Cardinal	1	P
Espace[0]/SaisieNomDansListe[0]	Boolean	false	P
Espace[0]/EnteteRappelNom[0]	Boolean	true	P
Espace[0]/EnteteNom[0]	String	Espace Enseignants	P
Espace[0]/OngletParDefaut[0]	Categorie		P
Espace[0]/OngletParDefaut[0]/Onglet[0]	Cardinal	18	P
Espace[0]/OngletParDefaut[0]/SousOnglet[0]	Cardinal	18	P
Espace[0]/ActiverPeriodeConsultation[0]	Boolean	false	u
Espace[0]/AvecChoixPeriodeCalendrier[0]	Boolean	false	u
Espace[0]/PeriodeConsultation.Semaines[0]	Cardinal	4	u
Espace[0]/PeriodeConsultation.Semaines2[0]	Cardinal	4	u
Espace[0]/PeriodeConsultation.Genre[0]	Cardinal	0	u
Espace[0]/PeriodeConsultation.Ressource[0]	Boolean	false	u
Espace[0]/PeriodeConsultation[0]	Domaine	0000000000000000000000000000000000000000000000000000	u
Espace[0]/Onglet[0]	Categorie		P
Espace[0]/Onglet[0]/Position[0]	Cardinal	0	P
Espace[0]/Onglet[0]/Libelle[0]	String	Mes données	P
Espace[0]/Onglet[0]/Onglet[0]	Categorie		P
Espace[0]/Onglet[0]/Onglet[0]/Position[0]	Cardinal	0	P
Espace[0]/Onglet[0]/Onglet[0]/Libelle[0]	String	Emploi du temps	P
Espace[0]/Onglet[0]/Onglet[11]	Categorie		P
Espace[0]/Onglet[0]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[0]/Onglet[0]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[0]/Onglet[0]/Onglet[24]	Categorie		P
Espace[0]/Onglet[0]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[0]/Onglet[0]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[0]/Onglet[0]/Onglet[1]	Categorie		P
Espace[0]/Onglet[0]/Onglet[1]/Position[0]	Cardinal	3	P
Espace[0]/Onglet[0]/Onglet[1]/Libelle[0]	String	Progressions	P
Espace[0]/Onglet[0]/Onglet[6]	Categorie		P
Espace[0]/Onglet[0]/Onglet[6]/Position[0]	Cardinal	4	P
Espace[0]/Onglet[0]/Onglet[6]/Libelle[0]	String	Indisponibilités par demi-journée	P
Espace[0]/Onglet[0]/Onglet[7]	Categorie		P
Espace[0]/Onglet[0]/Onglet[7]/Position[0]	Cardinal	5	P
Espace[0]/Onglet[0]/Onglet[7]/Libelle[0]	String	Indisponibilités et voeux par pas horaire	P
Espace[0]/Onglet[0]/Onglet[8]	Categorie		P
Espace[0]/Onglet[0]/Onglet[8]/Position[0]	Cardinal	6	P
Espace[0]/Onglet[0]/Onglet[8]/Libelle[0]	String	Historique des demandes	P
Espace[0]/Onglet[0]/Onglet[9]	Categorie		P
Espace[0]/Onglet[0]/Onglet[9]/Position[0]	Cardinal	7	P
Espace[0]/Onglet[0]/Onglet[9]/Libelle[0]	String	Informations personnelles	P
Espace[0]/Onglet[0]/Onglet[10]	Categorie		P
Espace[0]/Onglet[0]/Onglet[10]/Position[0]	Cardinal	8	P
Espace[0]/Onglet[0]/Onglet[10]/Libelle[0]	String	Compte	P
Espace[0]/Onglet[28]	Categorie		P
Espace[0]/Onglet[28]/Position[0]	Cardinal	1	P
Espace[0]/Onglet[28]/Libelle[0]	String	Notation	P
Espace[0]/Onglet[28]/Onglet[12]	Categorie		P
Espace[0]/Onglet[28]/Onglet[12]/Position[0]	Cardinal	0	P
Espace[0]/Onglet[28]/Onglet[12]/Libelle[0]	String	Modules et services de notation	P
Espace[0]/Onglet[28]/Onglet[13]	Categorie		P
Espace[0]/Onglet[28]/Onglet[13]/Position[0]	Cardinal	1	P
Espace[0]/Onglet[28]/Onglet[13]/Libelle[0]	String	Saisie des notes	P
Espace[0]/Onglet[28]/Onglet[31]	Categorie		P
Espace[0]/Onglet[28]/Onglet[31]/Position[0]	Cardinal	2	P
Espace[0]/Onglet[28]/Onglet[31]/Libelle[0]	String	Relevé de notes	P
Espace[0]/Onglet[28]/Onglet[15]	Categorie		P
Espace[0]/Onglet[28]/Onglet[15]/Position[0]	Cardinal	3	P
Espace[0]/Onglet[28]/Onglet[15]/Libelle[0]	String	Bulletin	P
Espace[0]/Onglet[28]/Onglet[16]	Categorie		P
Espace[0]/Onglet[28]/Onglet[16]/Position[0]	Cardinal	4	P
Espace[0]/Onglet[28]/Onglet[16]/Libelle[0]	String	Saisie des appréciations	P
Espace[0]/Onglet[28]/Onglet[19]	Categorie		P
Espace[0]/Onglet[28]/Onglet[19]/Position[0]	Cardinal	5	P
Espace[0]/Onglet[28]/Onglet[19]/Libelle[0]	String	Résultats	P
Espace[0]/Onglet[28]/Onglet[20]	Categorie		P
Espace[0]/Onglet[28]/Onglet[20]/Position[0]	Cardinal	6	P
Espace[0]/Onglet[28]/Onglet[20]/Libelle[0]	String	Suivi pluriannuel	P
Espace[0]/Onglet[25]	Categorie		P
Espace[0]/Onglet[25]/Position[0]	Cardinal	2	P
Espace[0]/Onglet[25]/Libelle[0]	String	Absences	P
Espace[0]/Onglet[25]/Onglet[23]	Categorie		P
Espace[0]/Onglet[25]/Onglet[23]/Position[0]	Cardinal	0	P
Espace[0]/Onglet[25]/Onglet[23]/Libelle[0]	String	Saisie des absences	P
Espace[0]/Onglet[25]/Onglet[14]	Categorie		P
Espace[0]/Onglet[25]/Onglet[14]/Position[0]	Cardinal	1	P
Espace[0]/Onglet[25]/Onglet[14]/Libelle[0]	String	Relevé d'absences	P
Espace[0]/Onglet[2]	Categorie		P
Espace[0]/Onglet[2]/Position[0]	Cardinal	3	P
Espace[0]/Onglet[2]/Libelle[0]	String	Enseignants	P
Espace[0]/Onglet[2]/Onglet[2]	Categorie		P
Espace[0]/Onglet[2]/Onglet[2]/Position[0]	Cardinal	0	P
Espace[0]/Onglet[2]/Onglet[2]/Libelle[0]	String	Emploi du temps	P
Espace[0]/Onglet[2]/Onglet[11]	Categorie		P
Espace[0]/Onglet[2]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[0]/Onglet[2]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[0]/Onglet[3]	Categorie		P
Espace[0]/Onglet[3]/Position[0]	Cardinal	4	P
Espace[0]/Onglet[3]/Libelle[0]	String	Promotions	P
Espace[0]/Onglet[3]/Onglet[3]	Categorie		P
Espace[0]/Onglet[3]/Onglet[3]/Position[0]	Cardinal	0	P
Espace[0]/Onglet[3]/Onglet[3]/Libelle[0]	String	Emploi du temps	P
Espace[0]/Onglet[3]/Onglet[11]	Categorie		P
Espace[0]/Onglet[3]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[0]/Onglet[3]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[0]/Onglet[3]/Onglet[24]	Categorie		P
Espace[0]/Onglet[3]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[0]/Onglet[3]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[0]/Onglet[3]/Onglet[17]	Categorie		P
Espace[0]/Onglet[3]/Onglet[17]/Position[0]	Cardinal	3	P
Espace[0]/Onglet[3]/Onglet[17]/Libelle[0]	String	Liste d'intervenants	P
Espace[0]/Onglet[3]/Onglet[29]	Categorie		P
Espace[0]/Onglet[3]/Onglet[29]/Position[0]	Cardinal	4	P
Espace[0]/Onglet[3]/Onglet[29]/Libelle[0]	String	Liste d'étudiants	P
Espace[0]/Onglet[3]/Onglet[39]	Categorie		P
Espace[0]/Onglet[3]/Onglet[39]/Position[0]	Cardinal	5	P
Espace[0]/Onglet[3]/Onglet[39]/Libelle[0]	String	Trombinoscope	P
Espace[0]/Onglet[4]	Categorie		P
Espace[0]/Onglet[4]/Position[0]	Cardinal	5	P
Espace[0]/Onglet[4]/Libelle[0]	String	Étudiants	P
Espace[0]/Onglet[4]/Onglet[4]	Categorie		P
Espace[0]/Onglet[4]/Onglet[4]/Position[0]	Cardinal	0	P
Espace[0]/Onglet[4]/Onglet[4]/Libelle[0]	String	Emploi du temps	P
Espace[0]/Onglet[4]/Onglet[11]	Categorie		P
Espace[0]/Onglet[4]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[0]/Onglet[4]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[0]/Onglet[4]/Onglet[24]	Categorie		P
Espace[0]/Onglet[4]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[0]/Onglet[4]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[0]/Onglet[5]	Categorie		P
Espace[0]/Onglet[5]/Position[0]	Cardinal	6	P
Espace[0]/Onglet[5]/Libelle[0]	String	Salles	P
Espace[0]/Onglet[5]/Onglet[5]	Categorie		P
Espace[0]/Onglet[5]/Onglet[5]/Position[0]	Cardinal	0	P
Espace[0]/Onglet[5]/Onglet[5]/Libelle[0]	String	Emploi du temps	P
Espace[0]/Onglet[5]/Onglet[30]	Categorie		P
Espace[0]/Onglet[5]/Onglet[30]/Position[0]	Cardinal	1	P
Espace[0]/Onglet[5]/Onglet[30]/Libelle[0]	String	Salles libres	P
Espace[0]/Onglet[21]	Categorie		P
Espace[0]/Onglet[21]/Position[0]	Cardinal	7	P
Espace[0]/Onglet[21]/Libelle[0]	String	Matières	P
Espace[0]/Onglet[21]/Onglet[21]	Categorie		P
Espace[0]/Onglet[21]/Onglet[21]/Position[0]	Cardinal	0	P
Espace[0]/Onglet[21]/Onglet[21]/Libelle[0]	String	Emploi du temps	P
Espace[5]	Categorie		P
Espace[5]/NumeroGenreEspace[0]	Cardinal	5	P
Espace[5]/NumeroGenreRessource[0]	Cardinal	0	P
Espace[5]/Onglet[2]	Categorie		P
Espace[5]/Onglet[2]/Position[0]	Cardinal	0	P
Espace[5]/Onglet[2]/Libelle[0]	String	Emploi du temps	P
Espace[5]/Onglet[11]	Categorie		P
Espace[5]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[5]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[5]/Onglet[27]	Categorie		P
Espace[5]/Onglet[27]/Position[0]	Cardinal	2	P
Espace[5]/Onglet[27]/Libelle[0]	String	Salles libres maintenant	P
Espace[1]	Categorie		P
Espace[1]/Theme[0]	Cardinal	11	P
Espace[1]/CouleurPersonnalisee[0]	Color	#C8AE71	P
Espace[1]/ImageFond.Genre[0]	Cardinal	1	P
Espace[1]/ImageFond.Adresse[0]	String	http://	P
Espace[1]/NumeroGenreEspace[0]	Cardinal	1	P
Espace[1]/NumeroGenreRessource[0]	Cardinal	2	P
Espace[1]/AvecRecherche[0]	Boolean	true	P
Espace[1]/AvecIdentification[0]	Boolean	false	u
Espace[1]/NumeroGenreRecherche[0]	Cardinal	3	P
Espace[1]/SaisieNomDansListe[0]	Boolean	false	P
Espace[1]/EnteteRappelNom[0]	Boolean	true	P
Espace[1]/EnteteNom[0]	String	Espace Étudiants	P
Espace[1]/OngletParDefaut[0]	Categorie		P
Espace[1]/OngletParDefaut[0]/Onglet[0]	Cardinal	18	P
Espace[1]/OngletParDefaut[0]/SousOnglet[0]	Cardinal	18	P
Espace[1]/ActiverPeriodeConsultation[0]	Boolean	false	u
Espace[1]/AvecChoixPeriodeCalendrier[0]	Boolean	false	u
Espace[1]/PeriodeConsultation.Semaines[0]	Cardinal	4	u
Espace[1]/PeriodeConsultation.Semaines2[0]	Cardinal	4	u
Espace[1]/PeriodeConsultation.Genre[0]	Cardinal	0	u
Espace[1]/PeriodeConsultation.Ressource[0]	Boolean	false	u
Espace[1]/PeriodeConsultation[0]	Domaine	0000000000000000000000000000000000000000000000000000	u
Espace[1]/Onglet[0]	Categorie		P
Espace[1]/Onglet[0]/Position[0]	Cardinal	0	P
Espace[1]/Onglet[0]/Libelle[0]	String	Mes données	P
Espace[1]/Onglet[0]/Onglet[0]	Categorie		P
Espace[1]/Onglet[0]/Onglet[0]/Position[0]	Cardinal	0	P
Espace[1]/Onglet[0]/Onglet[0]/Libelle[0]	String	Emploi du temps	P
Espace[1]/Onglet[0]/Onglet[11]	Categorie		P
Espace[1]/Onglet[0]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[1]/Onglet[0]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[1]/Onglet[0]/Onglet[24]	Categorie		u
Espace[1]/Onglet[0]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[1]/Onglet[0]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[1]/Onglet[0]/Onglet[14]	Categorie		u
Espace[1]/Onglet[0]/Onglet[14]/Position[0]	Cardinal	3	P
Espace[1]/Onglet[0]/Onglet[14]/Libelle[0]	String	Relevé d'absences	P
Espace[1]/Onglet[0]/Onglet[31]	Categorie		u
Espace[1]/Onglet[0]/Onglet[31]/Position[0]	Cardinal	4	P
Espace[1]/Onglet[0]/Onglet[31]/Libelle[0]	String	Relevé de notes	P
Espace[1]/Onglet[0]/Onglet[15]	Categorie		u
Espace[1]/Onglet[0]/Onglet[15]/Position[0]	Cardinal	5	P
Espace[1]/Onglet[0]/Onglet[15]/Libelle[0]	String	Bulletin	P
Espace[1]/Onglet[0]/Onglet[20]	Categorie		u
Espace[1]/Onglet[0]/Onglet[20]/Position[0]	Cardinal	6	P
Espace[1]/Onglet[0]/Onglet[20]/Libelle[0]	String	Suivi pluriannuel	P
Espace[1]/Onglet[0]/Onglet[17]	Categorie		u
Espace[1]/Onglet[0]/Onglet[17]/Position[0]	Cardinal	7	P
Espace[1]/Onglet[0]/Onglet[17]/Libelle[0]	String	Liste d'intervenants	P
Espace[1]/Onglet[0]/Onglet[33]	Categorie		P
Espace[1]/Onglet[0]/Onglet[33]/Position[0]	Cardinal	8	P
Espace[1]/Onglet[0]/Onglet[33]/Libelle[0]	String	Scolarité	P
Espace[1]/Onglet[0]/Onglet[9]	Categorie		P
Espace[1]/Onglet[0]/Onglet[9]/Position[0]	Cardinal	9	P
Espace[1]/Onglet[0]/Onglet[9]/Libelle[0]	String	Informations personnelles	P
Espace[1]/Onglet[0]/Onglet[10]	Categorie		P
Espace[1]/Onglet[0]/Onglet[10]/Position[0]	Cardinal	10	P
Espace[1]/Onglet[0]/Onglet[10]/Libelle[0]	String	Compte	P
Espace[1]/Onglet[4]	Categorie		P
Espace[1]/Onglet[4]/Position[0]	Cardinal	1	P
Espace[1]/Onglet[4]/Libelle[0]	String	Étudiants	P
Espace[1]/Onglet[4]/Onglet[4]	Categorie		P
Espace[1]/Onglet[4]/Onglet[4]/Position[0]	Cardinal	0	P
Espace[1]/Onglet[4]/Onglet[4]/Libelle[0]	String	Emploi du temps	P
Espace[1]/Onglet[4]/Onglet[11]	Categorie		P
Espace[1]/Onglet[4]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[1]/Onglet[4]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[1]/Onglet[4]/Onglet[24]	Categorie		u
Espace[1]/Onglet[4]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[1]/Onglet[4]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[1]/Onglet[4]/Onglet[14]	Categorie		u
Espace[1]/Onglet[4]/Onglet[14]/Position[0]	Cardinal	3	P
Espace[1]/Onglet[4]/Onglet[14]/Libelle[0]	String	Relevé d'absences	P
Espace[1]/Onglet[4]/Onglet[17]	Categorie		u
Espace[1]/Onglet[4]/Onglet[17]/Position[0]	Cardinal	4	P
Espace[1]/Onglet[4]/Onglet[17]/Libelle[0]	String	Liste d'intervenants	P
Espace[1]/Onglet[3]	Categorie		P
Espace[1]/Onglet[3]/Position[0]	Cardinal	2	P
Espace[1]/Onglet[3]/Libelle[0]	String	Promotions	P
Espace[1]/Onglet[3]/Onglet[3]	Categorie		P
Espace[1]/Onglet[3]/Onglet[3]/Position[0]	Cardinal	0	P
Espace[1]/Onglet[3]/Onglet[3]/Libelle[0]	String	Emploi du temps	P
Espace[1]/Onglet[3]/Onglet[11]	Categorie		P
Espace[1]/Onglet[3]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[1]/Onglet[3]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[1]/Onglet[3]/Onglet[24]	Categorie		u
Espace[1]/Onglet[3]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[1]/Onglet[3]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[1]/Onglet[3]/Onglet[17]	Categorie		u
Espace[1]/Onglet[3]/Onglet[17]/Position[0]	Cardinal	3	P
Espace[1]/Onglet[3]/Onglet[17]/Libelle[0]	String	Liste d'intervenants	P
Espace[1]/Onglet[2]	Categorie		u
Espace[1]/Onglet[2]/Position[0]	Cardinal	3	P
Espace[1]/Onglet[2]/Libelle[0]	String	Enseignants	P
Espace[1]/Onglet[2]/Onglet[2]	Categorie		u
Espace[1]/Onglet[2]/Onglet[2]/Position[0]	Cardinal	0	P
Espace[1]/Onglet[2]/Onglet[2]/Libelle[0]	String	Emploi du temps	P
Espace[1]/Onglet[2]/Onglet[11]	Categorie		u
Espace[1]/Onglet[2]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[1]/Onglet[2]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[1]/Onglet[5]	Categorie		u
Espace[1]/Onglet[5]/Position[0]	Cardinal	4	P
Espace[1]/Onglet[5]/Libelle[0]	String	Salles	P
Espace[1]/Onglet[5]/Onglet[5]	Categorie		u
Espace[1]/Onglet[5]/Onglet[5]/Position[0]	Cardinal	0	P
Espace[1]/Onglet[5]/Onglet[5]/Libelle[0]	String	Emploi du temps	P
Espace[1]/Onglet[21]	Categorie		u
Espace[1]/Onglet[21]/Position[0]	Cardinal	5	P
Espace[1]/Onglet[21]/Libelle[0]	String	Matières	P
Espace[1]/Onglet[21]/Onglet[21]	Categorie		u
Espace[1]/Onglet[21]/Onglet[21]/Position[0]	Cardinal	0	P
Espace[1]/Onglet[21]/Onglet[21]/Libelle[0]	String	Emploi du temps	P
Espace[6]	Categorie		P
Espace[6]/NumeroGenreEspace[0]	Cardinal	6	P
Espace[6]/NumeroGenreRessource[0]	Cardinal	2	P
Espace[6]/Onglet[18]	Categorie		P
Espace[6]/Onglet[18]/Position[0]	Cardinal	0	P
Espace[6]/Onglet[18]/Libelle[0]	String	Accueil	P
Espace[6]/Onglet[24]	Categorie		P
Espace[6]/Onglet[24]/Position[0]	Cardinal	1	P
Espace[6]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[6]/Onglet[4]	Categorie		P
Espace[6]/Onglet[4]/Position[0]	Cardinal	2	P
Espace[6]/Onglet[4]/Libelle[0]	String	Emploi du temps	P
Espace[6]/Onglet[27]	Categorie		P
Espace[6]/Onglet[27]/Position[0]	Cardinal	3	P
Espace[6]/Onglet[27]/Libelle[0]	String	Salles libres maintenant	P
Espace[6]/Onglet[31]	Categorie		P
Espace[6]/Onglet[31]/Position[0]	Cardinal	4	P
Espace[6]/Onglet[31]/Libelle[0]	String	Relevé de notes	P
Espace[6]/Onglet[14]	Categorie		P
Espace[6]/Onglet[14]/Position[0]	Cardinal	5	P
Espace[6]/Onglet[14]/Libelle[0]	String	Relevé d'absences	P
Espace[6]/Onglet[11]	Categorie		P
Espace[6]/Onglet[11]/Position[0]	Cardinal	6	P
Espace[6]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[6]/Onglet[17]	Categorie		u
Espace[6]/Onglet[17]/Position[0]	Cardinal	7	P
Espace[6]/Onglet[17]/Libelle[0]	String	Liste d'intervenants	P
Espace[13]	Categorie		P
Espace[13]/Theme[0]	Cardinal	9	P
Espace[13]/CouleurPersonnalisee[0]	Color	#CBA1E5	P
Espace[13]/ImageFond.Genre[0]	Cardinal	1	P
Espace[13]/ImageFond.Adresse[0]	String	http://	P
Espace[13]/NumeroGenreEspace[0]	Cardinal	13	P
Espace[13]/NumeroGenreRessource[0]	Cardinal	2	P
Espace[13]/AvecRecherche[0]	Boolean	true	P
Espace[13]/AvecIdentification[0]	Boolean	true	P
Espace[13]/NumeroGenreRecherche[0]	Cardinal	3	P
Espace[13]/SaisieNomDansListe[0]	Boolean	true	P
Espace[13]/EnteteRappelNom[0]	Boolean	true	P
Espace[13]/EnteteNom[0]	String	Espace Parents	P
Espace[13]/OngletParDefaut[0]	Categorie		P
Espace[13]/OngletParDefaut[0]/Onglet[0]	Cardinal	18	P
Espace[13]/OngletParDefaut[0]/SousOnglet[0]	Cardinal	18	P
Espace[13]/ActiverPeriodeConsultation[0]	Boolean	false	u
Espace[13]/AvecChoixPeriodeCalendrier[0]	Boolean	false	u
Espace[13]/PeriodeConsultation.Semaines[0]	Cardinal	4	u
Espace[13]/PeriodeConsultation.Semaines2[0]	Cardinal	4	u
Espace[13]/PeriodeConsultation.Genre[0]	Cardinal	0	u
Espace[13]/PeriodeConsultation.Ressource[0]	Boolean	false	u
Espace[13]/PeriodeConsultation[0]	Domaine	0000000000000000000000000000000000000000000000000000	u
Espace[13]/Onglet[0]	Categorie		P
Espace[13]/Onglet[0]/Position[0]	Cardinal	0	P
Espace[13]/Onglet[0]/Libelle[0]	String	Mes données	P
Espace[13]/Onglet[0]/Onglet[0]	Categorie		P
Espace[13]/Onglet[0]/Onglet[0]/Position[0]	Cardinal	0	P
Espace[13]/Onglet[0]/Onglet[0]/Libelle[0]	String	Emploi du temps	P
Espace[13]/Onglet[0]/Onglet[11]	Categorie		P
Espace[13]/Onglet[0]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[13]/Onglet[0]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[13]/Onglet[0]/Onglet[24]	Categorie		u
Espace[13]/Onglet[0]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[13]/Onglet[0]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[13]/Onglet[0]/Onglet[14]	Categorie		u
Espace[13]/Onglet[0]/Onglet[14]/Position[0]	Cardinal	3	P
Espace[13]/Onglet[0]/Onglet[14]/Libelle[0]	String	Relevé d'absences	P
Espace[13]/Onglet[0]/Onglet[31]	Categorie		u
Espace[13]/Onglet[0]/Onglet[31]/Position[0]	Cardinal	4	P
Espace[13]/Onglet[0]/Onglet[31]/Libelle[0]	String	Relevé de notes	P
Espace[13]/Onglet[0]/Onglet[15]	Categorie		u
Espace[13]/Onglet[0]/Onglet[15]/Position[0]	Cardinal	5	P
Espace[13]/Onglet[0]/Onglet[15]/Libelle[0]	String	Bulletin	P
Espace[13]/Onglet[0]/Onglet[20]	Categorie		u
Espace[13]/Onglet[0]/Onglet[20]/Position[0]	Cardinal	6	P
Espace[13]/Onglet[0]/Onglet[20]/Libelle[0]	String	Suivi pluriannuel	P
Espace[13]/Onglet[0]/Onglet[17]	Categorie		u
Espace[13]/Onglet[0]/Onglet[17]/Position[0]	Cardinal	7	P
Espace[13]/Onglet[0]/Onglet[17]/Libelle[0]	String	Liste d'intervenants	P
Espace[13]/Onglet[0]/Onglet[33]	Categorie		P
Espace[13]/Onglet[0]/Onglet[33]/Position[0]	Cardinal	8	P
Espace[13]/Onglet[0]/Onglet[33]/Libelle[0]	String	Scolarité	P
Espace[13]/Onglet[0]/Onglet[9]	Categorie		P
Espace[13]/Onglet[0]/Onglet[9]/Position[0]	Cardinal	9	P
Espace[13]/Onglet[0]/Onglet[9]/Libelle[0]	String	Informations personnelles	P
Espace[13]/Onglet[0]/Onglet[10]	Categorie		P
Espace[13]/Onglet[0]/Onglet[10]/Position[0]	Cardinal	10	P
Espace[13]/Onglet[0]/Onglet[10]/Libelle[0]	String	Compte	P
Espace[2]	Categorie		P
Espace[2]/Theme[0]	Cardinal	6	P
Espace[2]/CouleurPersonnalisee[0]	Color	#919DF2	P
Espace[2]/NumeroGenreEspace[0]	Cardinal	2	P
Espace[2]/AvecRecherche[0]	Boolean	true	P
Espace[2]/EnteteRappelNom[0]	Boolean	true	P
Espace[2]/EnteteNom[0]	String	Espace Invités	P
Espace[2]/OngletParDefaut[0]	Categorie		P
Espace[2]/OngletParDefaut[0]/Onglet[0]	Cardinal	18	P
Espace[2]/OngletParDefaut[0]/SousOnglet[0]	Cardinal	18	P
Espace[2]/ActiverPeriodeConsultation[0]	Boolean	false	u
Espace[2]/AvecChoixPeriodeCalendrier[0]	Boolean	false	u
Espace[2]/PeriodeConsultation.Semaines[0]	Cardinal	4	u
Espace[2]/PeriodeConsultation.Semaines2[0]	Cardinal	4	u
Espace[2]/PeriodeConsultation.Genre[0]	Cardinal	0	u
Espace[2]/PeriodeConsultation.Ressource[0]	Boolean	false	u
Espace[2]/PeriodeConsultation[0]	Domaine	0000000000000000000000000000000000000000000000000000	u
Espace[2]/Onglet[2]	Categorie		u
Espace[2]/Onglet[2]/Position[0]	Cardinal	0	P
Espace[2]/Onglet[2]/Libelle[0]	String	Enseignants	P
Espace[2]/Onglet[2]/AvecMotDePasse[0]	Boolean	false	P
Espace[2]/Onglet[2]/MotDePasse[0]	String		u
Espace[2]/Onglet[2]/Onglet[2]	Categorie		u
Espace[2]/Onglet[2]/Onglet[2]/Position[0]	Cardinal	0	P
Espace[2]/Onglet[2]/Onglet[2]/Libelle[0]	String	Emploi du temps	P
Espace[2]/Onglet[2]/Onglet[11]	Categorie		u
Espace[2]/Onglet[2]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[2]/Onglet[2]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[2]/Onglet[3]	Categorie		P
Espace[2]/Onglet[3]/Position[0]	Cardinal	1	P
Espace[2]/Onglet[3]/Libelle[0]	String	Promotions	P
Espace[2]/Onglet[3]/AvecMotDePasse[0]	Boolean	false	P
Espace[2]/Onglet[3]/MotDePasse[0]	String		u
Espace[2]/Onglet[3]/Onglet[3]	Categorie		P
Espace[2]/Onglet[3]/Onglet[3]/Position[0]	Cardinal	0	P
Espace[2]/Onglet[3]/Onglet[3]/Libelle[0]	String	Emploi du temps	P
Espace[2]/Onglet[3]/Onglet[11]	Categorie		P
Espace[2]/Onglet[3]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[2]/Onglet[3]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[2]/Onglet[3]/Onglet[24]	Categorie		u
Espace[2]/Onglet[3]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[2]/Onglet[3]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[2]/Onglet[3]/Onglet[17]	Categorie		u
Espace[2]/Onglet[3]/Onglet[17]/Position[0]	Cardinal	3	P
Espace[2]/Onglet[3]/Onglet[17]/Libelle[0]	String	Liste d'intervenants	P
Espace[2]/Onglet[4]	Categorie		u
Espace[2]/Onglet[4]/Position[0]	Cardinal	2	P
Espace[2]/Onglet[4]/Libelle[0]	String	Étudiants	P
Espace[2]/Onglet[4]/AvecMotDePasse[0]	Boolean	false	P
Espace[2]/Onglet[4]/MotDePasse[0]	String		u
Espace[2]/Onglet[4]/Onglet[4]	Categorie		u
Espace[2]/Onglet[4]/Onglet[4]/Position[0]	Cardinal	0	P
Espace[2]/Onglet[4]/Onglet[4]/Libelle[0]	String	Emploi du temps	P
Espace[2]/Onglet[4]/Onglet[11]	Categorie		u
Espace[2]/Onglet[4]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[2]/Onglet[4]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[2]/Onglet[4]/Onglet[24]	Categorie		u
Espace[2]/Onglet[4]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[2]/Onglet[4]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[2]/Onglet[5]	Categorie		P
Espace[2]/Onglet[5]/Position[0]	Cardinal	3	P
Espace[2]/Onglet[5]/Libelle[0]	String	Salles	P
Espace[2]/Onglet[5]/AvecMotDePasse[0]	Boolean	false	P
Espace[2]/Onglet[5]/MotDePasse[0]	String		u
Espace[2]/Onglet[5]/Onglet[5]	Categorie		P
Espace[2]/Onglet[5]/Onglet[5]/Position[0]	Cardinal	0	P
Espace[2]/Onglet[5]/Onglet[5]/Libelle[0]	String	Emploi du temps	P
Espace[2]/Onglet[21]	Categorie		u
Espace[2]/Onglet[21]/Position[0]	Cardinal	4	P
Espace[2]/Onglet[21]/Libelle[0]	String	Matières	P
Espace[2]/Onglet[21]/AvecMotDePasse[0]	Boolean	false	P
Espace[2]/Onglet[21]/MotDePasse[0]	String		u
Espace[2]/Onglet[21]/Onglet[21]	Categorie		u
Espace[2]/Onglet[21]/Onglet[21]/Position[0]	Cardinal	0	P
Espace[2]/Onglet[21]/Onglet[21]/Libelle[0]	String	Emploi du temps	P
Espace[7]	Categorie		P
Espace[7]/PublierAide[0]	Boolean	true	u
Espace[7]/Theme[0]	Cardinal	3	P
Espace[7]/CouleurPersonnalisee[0]	Color	#D9968D	P
Espace[7]/ImageFond.Genre[0]	Cardinal	1	P
Espace[7]/ImageFond.Adresse[0]	String	http://	P
Espace[7]/NumeroGenreEspace[0]	Cardinal	7	P
Espace[7]/AvecRecherche[0]	Boolean	true	P
Espace[7]/NumeroGenreRecherche[0]	Cardinal	3	P
Espace[7]/SaisieNomDansListe[0]	Boolean	false	P
Espace[7]/EnteteRappelNom[0]	Boolean	true	P
Espace[7]/EnteteNom[0]	String	Espace Secrétariat	P
Espace[7]/OngletParDefaut[0]	Categorie		P
Espace[7]/OngletParDefaut[0]/Onglet[0]	Cardinal	18	P
Espace[7]/OngletParDefaut[0]/SousOnglet[0]	Cardinal	18	P
Espace[7]/Onglet[0]	Categorie		P
Espace[7]/Onglet[0]/Position[0]	Cardinal	0	P
Espace[7]/Onglet[0]/Libelle[0]	String	Mes données	P
Espace[7]/Onglet[0]/Onglet[8]	Categorie		P
Espace[7]/Onglet[0]/Onglet[8]/Position[0]	Cardinal	0	P
Espace[7]/Onglet[0]/Onglet[8]/Libelle[0]	String	Historique des demandes	P
Espace[7]/Onglet[0]/Onglet[9]	Categorie		P
Espace[7]/Onglet[0]/Onglet[9]/Position[0]	Cardinal	1	P
Espace[7]/Onglet[0]/Onglet[9]/Libelle[0]	String	Informations personnelles	P
Espace[7]/Onglet[0]/Onglet[10]	Categorie		P
Espace[7]/Onglet[0]/Onglet[10]/Position[0]	Cardinal	2	P
Espace[7]/Onglet[0]/Onglet[10]/Libelle[0]	String	Compte	P
Espace[7]/Onglet[28]	Categorie		P
Espace[7]/Onglet[28]/Position[0]	Cardinal	1	P
Espace[7]/Onglet[28]/Libelle[0]	String	Notation	P
Espace[7]/Onglet[28]/Onglet[12]	Categorie		P
Espace[7]/Onglet[28]/Onglet[12]/Position[0]	Cardinal	0	P
Espace[7]/Onglet[28]/Onglet[12]/Libelle[0]	String	Modules et services de notation	P
Espace[7]/Onglet[28]/Onglet[13]	Categorie		P
Espace[7]/Onglet[28]/Onglet[13]/Position[0]	Cardinal	1	P
Espace[7]/Onglet[28]/Onglet[13]/Libelle[0]	String	Saisie des notes	P
Espace[7]/Onglet[28]/Onglet[31]	Categorie		P
Espace[7]/Onglet[28]/Onglet[31]/Position[0]	Cardinal	2	P
Espace[7]/Onglet[28]/Onglet[31]/Libelle[0]	String	Relevé de notes	P
Espace[7]/Onglet[28]/Onglet[15]	Categorie		P
Espace[7]/Onglet[28]/Onglet[15]/Position[0]	Cardinal	3	P
Espace[7]/Onglet[28]/Onglet[15]/Libelle[0]	String	Bulletin	P
Espace[7]/Onglet[28]/Onglet[16]	Categorie		P
Espace[7]/Onglet[28]/Onglet[16]/Position[0]	Cardinal	4	P
Espace[7]/Onglet[28]/Onglet[16]/Libelle[0]	String	Saisie des appréciations	P
Espace[7]/Onglet[28]/Onglet[19]	Categorie		P
Espace[7]/Onglet[28]/Onglet[19]/Position[0]	Cardinal	5	P
Espace[7]/Onglet[28]/Onglet[19]/Libelle[0]	String	Résultats	P
Espace[7]/Onglet[28]/Onglet[20]	Categorie		P
Espace[7]/Onglet[28]/Onglet[20]/Position[0]	Cardinal	6	P
Espace[7]/Onglet[28]/Onglet[20]/Libelle[0]	String	Suivi pluriannuel	P
Espace[7]/Onglet[25]	Categorie		P
Espace[7]/Onglet[25]/Position[0]	Cardinal	2	P
Espace[7]/Onglet[25]/Libelle[0]	String	Absences	P
Espace[7]/Onglet[25]/Onglet[23]	Categorie		P
Espace[7]/Onglet[25]/Onglet[23]/Position[0]	Cardinal	0	P
Espace[7]/Onglet[25]/Onglet[23]/Libelle[0]	String	Saisie des absences	P
Espace[7]/Onglet[25]/Onglet[14]	Categorie		P
Espace[7]/Onglet[25]/Onglet[14]/Position[0]	Cardinal	1	P
Espace[7]/Onglet[25]/Onglet[14]/Libelle[0]	String	Relevé d'absences	P
Espace[7]/Onglet[2]	Categorie		P
Espace[7]/Onglet[2]/Position[0]	Cardinal	3	P
Espace[7]/Onglet[2]/Libelle[0]	String	Enseignants	P
Espace[7]/Onglet[2]/AvecMotDePasse[0]	Boolean	false	P
Espace[7]/Onglet[2]/MotDePasse[0]	String		u
Espace[7]/Onglet[2]/Onglet[2]	Categorie		P
Espace[7]/Onglet[2]/Onglet[2]/Position[0]	Cardinal	0	P
Espace[7]/Onglet[2]/Onglet[2]/Libelle[0]	String	Emploi du temps	P
Espace[7]/Onglet[2]/Onglet[7]	Categorie		P
Espace[7]/Onglet[2]/Onglet[7]/Position[0]	Cardinal	1	P
Espace[7]/Onglet[2]/Onglet[7]/Libelle[0]	String	Indisponibilités et voeux	P
Espace[7]/Onglet[2]/Onglet[11]	Categorie		P
Espace[7]/Onglet[2]/Onglet[11]/Position[0]	Cardinal	2	P
Espace[7]/Onglet[2]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[7]/Onglet[2]/Onglet[24]	Categorie		P
Espace[7]/Onglet[2]/Onglet[24]/Position[0]	Cardinal	3	P
Espace[7]/Onglet[2]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[7]/Onglet[2]/Onglet[1]	Categorie		P
Espace[7]/Onglet[2]/Onglet[1]/Position[0]	Cardinal	4	P
Espace[7]/Onglet[2]/Onglet[1]/Libelle[0]	String	Progressions	P
Espace[7]/Onglet[3]	Categorie		P
Espace[7]/Onglet[3]/Position[0]	Cardinal	4	P
Espace[7]/Onglet[3]/Libelle[0]	String	Promotions	P
Espace[7]/Onglet[3]/AvecMotDePasse[0]	Boolean	false	P
Espace[7]/Onglet[3]/MotDePasse[0]	String		u
Espace[7]/Onglet[3]/Onglet[3]	Categorie		P
Espace[7]/Onglet[3]/Onglet[3]/Position[0]	Cardinal	0	P
Espace[7]/Onglet[3]/Onglet[3]/Libelle[0]	String	Emploi du temps	P
Espace[7]/Onglet[3]/Onglet[7]	Categorie		P
Espace[7]/Onglet[3]/Onglet[7]/Position[0]	Cardinal	1	P
Espace[7]/Onglet[3]/Onglet[7]/Libelle[0]	String	Indisponibilités et voeux	P
Espace[7]/Onglet[3]/Onglet[11]	Categorie		P
Espace[7]/Onglet[3]/Onglet[11]/Position[0]	Cardinal	2	P
Espace[7]/Onglet[3]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[7]/Onglet[3]/Onglet[24]	Categorie		P
Espace[7]/Onglet[3]/Onglet[24]/Position[0]	Cardinal	3	P
Espace[7]/Onglet[3]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[7]/Onglet[3]/Onglet[17]	Categorie		P
Espace[7]/Onglet[3]/Onglet[17]/Position[0]	Cardinal	4	P
Espace[7]/Onglet[3]/Onglet[17]/Libelle[0]	String	Liste d'intervenants	P
Espace[7]/Onglet[3]/Onglet[29]	Categorie		P
Espace[7]/Onglet[3]/Onglet[29]/Position[0]	Cardinal	5	P
Espace[7]/Onglet[3]/Onglet[29]/Libelle[0]	String	Liste d'étudiants	P
Espace[7]/Onglet[3]/Onglet[39]	Categorie		P
Espace[7]/Onglet[3]/Onglet[39]/Position[0]	Cardinal	6	P
Espace[7]/Onglet[3]/Onglet[39]/Libelle[0]	String	Trombinoscope	P
Espace[7]/Onglet[4]	Categorie		P
Espace[7]/Onglet[4]/Position[0]	Cardinal	5	P
Espace[7]/Onglet[4]/Libelle[0]	String	Étudiants	P
Espace[7]/Onglet[4]/AvecMotDePasse[0]	Boolean	false	P
Espace[7]/Onglet[4]/MotDePasse[0]	String		u
Espace[7]/Onglet[4]/Onglet[4]	Categorie		P
Espace[7]/Onglet[4]/Onglet[4]/Position[0]	Cardinal	0	P
Espace[7]/Onglet[4]/Onglet[4]/Libelle[0]	String	Emploi du temps	P
Espace[7]/Onglet[4]/Onglet[11]	Categorie		P
Espace[7]/Onglet[4]/Onglet[11]/Position[0]	Cardinal	1	P
Espace[7]/Onglet[4]/Onglet[11]/Libelle[0]	String	Récapitulatif des cours	P
Espace[7]/Onglet[4]/Onglet[24]	Categorie		P
Espace[7]/Onglet[4]/Onglet[24]/Position[0]	Cardinal	2	P
Espace[7]/Onglet[4]/Onglet[24]/Libelle[0]	String	Cours annulés	P
Espace[7]/Onglet[5]	Categorie		P
Espace[7]/Onglet[5]/Position[0]	Cardinal	6	P
Espace[7]/Onglet[5]/Libelle[0]	String	Salles	P
Espace[7]/Onglet[5]/Onglet[5]	Categorie		P
Espace[7]/Onglet[5]/Onglet[5]/Position[0]	Cardinal	0	P
Espace[7]/Onglet[5]/Onglet[5]/Libelle[0]	String	Emploi du temps	P
Espace[7]/Onglet[5]/Onglet[7]	Categorie		P
Espace[7]/Onglet[5]/Onglet[7]/Position[0]	Cardinal	1	P
Espace[7]/Onglet[5]/Onglet[7]/Libelle[0]	String	Indisponibilités et voeux	P
Espace[7]/Onglet[5]/Onglet[26]	Categorie		P
Espace[7]/Onglet[5]/Onglet[26]/Position[0]	Cardinal	2	P
Espace[7]/Onglet[5]/Onglet[26]/Libelle[0]	String	Salles attitrées	P
Espace[7]/Onglet[5]/Onglet[22]	Categorie		P
Espace[7]/Onglet[5]/Onglet[22]/Position[0]	Cardinal	3	P
Espace[7]/Onglet[5]/Onglet[22]/Libelle[0]	String	Salles à ouvrir ou à fermer	P
Espace[7]/Onglet[5]/Onglet[32]	Categorie		P
Espace[7]/Onglet[5]/Onglet[32]/Position[0]	Cardinal	4	P
Espace[7]/Onglet[5]/Onglet[32]/Libelle[0]	String	Planning des salles	P
Espace[7]/Onglet[5]/Onglet[30]	Categorie		P
Espace[7]/Onglet[5]/Onglet[30]/Position[0]	Cardinal	5	P
Espace[7]/Onglet[5]/Onglet[30]/Libelle[0]	String	Salles libres	P
Espace[7]/Onglet[21]	Categorie		P
Espace[7]/Onglet[21]/Position[0]	Cardinal	7	P
Espace[7]/Onglet[21]/Libelle[0]	String	Matières	P
Espace[7]/Onglet[21]/Onglet[21]	Categorie		P
Espace[7]/Onglet[21]/Onglet[21]/Position[0]	Cardinal	0	P
Espace[7]/Onglet[21]/Onglet[21]/Libelle[0]	String	Emploi du temps	P
Espace[8]	Categorie		P
Espace[8]/PublierAide[0]	Boolean	true	u
Espace[8]/Theme[0]	Cardinal	5	P
Espace[8]/CouleurPersonnalisee[0]	Color	#FFB266	P
Espace[8]/ImageFond.Genre[0]	Cardinal	1	P
Espace[8]/ImageFond.Adresse[0]	String	http://	P
Espace[8]/NumeroGenreEspace[0]	Cardinal	8	P
Espace[8]/AvecRecherche[0]	Boolean	true	P
Espace[8]/NumeroGenreRecherche[0]	Cardinal	3	P
Espace[8]/SaisieNomDansListe[0]	Boolean	false	P
Espace[8]/EnteteRappelNom[0]	Boolean	true	P
Espace[8]/EnteteNom[0]	String	Espace Appariteurs	P
Espace[8]/OngletParDefaut[0]	Categorie		P
Espace[8]/OngletParDefaut[0]/Onglet[0]	Cardinal	18	P
Espace[8]/OngletParDefaut[0]/SousOnglet[0]	Cardinal	18	P
Espace[8]/Onglet[0]	Categorie		P
Espace[8]/Onglet[0]/Position[0]	Cardinal	0	P
Espace[8]/Onglet[0]/Libelle[0]	String	Mes données	P
Espace[8]/Onglet[0]/Onglet[26]	Categorie		P
Espace[8]/Onglet[0]/Onglet[26]/Position[0]	Cardinal	0	P
Espace[8]/Onglet[0]/Onglet[26]/Libelle[0]	String	Salles attitrées	P
Espace[8]/Onglet[0]/Onglet[22]	Categorie		P
Espace[8]/Onglet[0]/Onglet[22]/Position[0]	Cardinal	1	P
Espace[8]/Onglet[0]/Onglet[22]/Libelle[0]	String	Salles à ouvrir ou à fermer	P
Espace[8]/Onglet[0]/Onglet[32]	Categorie		P
Espace[8]/Onglet[0]/Onglet[32]/Position[0]	Cardinal	2	P
Espace[8]/Onglet[0]/Onglet[32]/Libelle[0]	String	Planning des salles	P
Espace[8]/Onglet[0]/Onglet[9]	Categorie		P
Espace[8]/Onglet[0]/Onglet[9]/Position[0]	Cardinal	3	P
Espace[8]/Onglet[0]/Onglet[9]/Libelle[0]	String	Informations personnelles	P
Espace[8]/Onglet[0]/Onglet[10]	Categorie		P
Espace[8]/Onglet[0]/Onglet[10]/Position[0]	Cardinal	4	P
Espace[8]/Onglet[0]/Onglet[10]/Libelle[0]	String	Compte	P
Espace[8]/Onglet[5]	Categorie		P
Espace[8]/Onglet[5]/Position[0]	Cardinal	1	P
Espace[8]/Onglet[5]/Libelle[0]	String	Salles	P
Espace[8]/Onglet[5]/AvecMotDePasse[0]	Boolean	false	P
Espace[8]/Onglet[5]/MotDePasse[0]	String		u
Espace[8]/Onglet[5]/Onglet[5]	Categorie		P
Espace[8]/Onglet[5]/Onglet[5]/Position[0]	Cardinal	0	P
Espace[8]/Onglet[5]/Onglet[5]/Libelle[0]	String	Emploi du temps	P
Espace[8]/Onglet[5]/Onglet[30]	Categorie		P
Espace[8]/Onglet[5]/Onglet[30]/Position[0]	Cardinal	1	P
Espace[8]/Onglet[5]/Onglet[30]/Libelle[0]	String	Salles libres	P
Espace[9]	Categorie		P
Espace[9]/NumeroGenreEspace[0]	Cardinal	9	P
Espace[9]/NumeroGenreRessource[0]	Cardinal	8	P
Espace[9]/Onglet[26]	Categorie		P
Espace[9]/Onglet[26]/Position[0]	Cardinal	0	P
Espace[9]/Onglet[26]/Libelle[0]	String	Salles attitrées	P
Espace[9]/Onglet[22]	Categorie		P
Espace[9]/Onglet[22]/Position[0]	Cardinal	1	P
Espace[9]/Onglet[22]/Libelle[0]	String	Salles à ouvrir ou à fermer	P
Espace[4]	Categorie		P
Espace[4]/NumeroGenreEspace[0]	Cardinal	4	P
Espace[4]/Onglet[2]	Categorie		P
Espace[4]/Onglet[2]/Position[0]	Cardinal	0	P
Espace[4]/Onglet[2]/Theme[0]	Cardinal	12	P
Espace[4]/Onglet[3]	Categorie		P
Espace[4]/Onglet[3]/Position[0]	Cardinal	1	P
Espace[4]/Onglet[3]/Theme[0]	Cardinal	12	P
Espace[4]/Onglet[4]	Categorie		P
Espace[4]/Onglet[4]/Position[0]	Cardinal	2	P
Espace[4]/Onglet[4]/Theme[0]	Cardinal	12	P
Espace[4]/Onglet[5]	Categorie		P
Espace[4]/Onglet[5]/Position[0]	Cardinal	3	P
Espace[4]/Onglet[5]/Theme[0]	Cardinal	12	P
PlanningGeneral[0]	Categorie		P
PlanningGeneral[0]/ConserverNumerosCalendaires[0]	Boolean	true	P
PlanningGeneral[0]/GenreLibelleGrille[0]	Cardinal	0	P
PlanningGeneral[0]/HorairesGrille[0]	EnsembleCardinal	@HORAIRESGRILLE@	u
PlanningGeneral[0]/HorairesPlanning[0]	EnsembleCardinal	@HORAIRESPLANNING@	u
PlanningGeneral[0]/SequencesGrille[0]	EnsembleCardinal	@SEQUENCESGRILLE@	u
PlanningGeneral[0]/SequencesPlanning[0]	EnsembleCardinal	@SEQUENCESPLANNING@	u
PlanningGeneral[0]/LimiterAccesContenusDeCours[0]	Boolean	false	P
Personnel[0]	Categorie		P
Personnel[0]/AvecExportICAL[0]	Boolean	true	P
Ressource[0]	Categorie		P
Ressource[0]/Recherche[1]	Categorie		P
Ressource[0]/Recherche[1]/Position[0]	Cardinal	0	P
Ressource[0]/Recherche[1]/NumeroGenreRecherche[0]	Cardinal	1	P
Ressource[0]/Recherche[1]/IntituleRecherche[0]	String	Saisie du nom	P
Ressource[0]/Recherche[0]	Categorie		P
Ressource[0]/Recherche[0]/Position[0]	Cardinal	1	P
Ressource[0]/Recherche[0]/NumeroGenreRecherche[0]	Cardinal	0	P
Ressource[0]/Recherche[0]/IntituleRecherche[0]	String	Saisie du code	P
Ressource[0]/AvecChoixRechercheSecondaire[0]	Boolean	false	u
Ressource[0]/SaisieNomDansListe[0]	Boolean	false	P
Ressource[0]/AfficherDomainePresence[0]	Boolean	true	P
Ressource[0]/NePasAfficherSequences[0]	Boolean	false	P
Ressource[0]/DebutJournee[0]	Boolean	true	P
Ressource[0]/FinJournee[0]	Boolean	true	P
Ressource[0]/NePasAfficherDemiJournee[0]	Boolean	false	P
Ressource[0]/AvecLibelleLongSurBandeau[0]	Boolean	false	u
Ressource[0]/AfficherLibelleLongSurBandeau[0]	Boolean	false	u
Ressource[0]/AfficherZonesIndisponibilites[0]	Boolean	true	P
Ressource[0]/AvecChoixPeriodeCalendrier[0]	Boolean	false	P
Ressource[0]/ActiverPeriodeConsultation[0]	Boolean	true	P
Ressource[0]/PeriodeConsultation.Semaines[0]	Cardinal	4	u
Ressource[0]/PeriodeConsultation.Semaines2[0]	Cardinal	4	u
Ressource[0]/PeriodeConsultation.Genre[0]	Cardinal	0	u
Ressource[0]/PeriodeConsultation.Ressource[0]	Boolean	false	u
Ressource[0]/PeriodeConsultation[0]	Domaine	0000000000000000000000000000000000000000000000000000	u
Ressource[0]/GenreCouleurCours[0]	Cardinal	0	u
Ressource[0]/AvecExportICAL[0]	Boolean	false	P
Ressource[0]/Contenus[0]	Categorie		u
Ressource[0]/Contenus[0]/Genre[9]	Categorie		P
Ressource[0]/Contenus[0]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[0]/Contenus[0]/Genre[8]	Categorie		P
Ressource[0]/Contenus[0]/Genre[8]/Position[0]	Cardinal	2	P
Ressource[0]/Contenus[0]/Genre[0]	Categorie		P
Ressource[0]/Contenus[0]/Genre[0]/Position[0]	Cardinal	3	P
Ressource[0]/Contenus[0]/Genre[1]	Categorie		P
Ressource[0]/Contenus[0]/Genre[1]/Position[0]	Cardinal	4	P
Ressource[0]/Contenus[0]/Genre[2]	Categorie		P
Ressource[0]/Contenus[0]/Genre[2]/Position[0]	Cardinal	5	P
Ressource[0]/Contenus[0]/Genre[16]	Categorie		P
Ressource[0]/Contenus[0]/Genre[16]/Position[0]	Cardinal	6	P
Ressource[0]/Contenus[0]/Genre[3]	Categorie		P
Ressource[0]/Contenus[0]/Genre[3]/Position[0]	Cardinal	7	P
Ressource[0]/Contenus[0]/Genre[10]	Categorie		P
Ressource[0]/Contenus[0]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[0]/Contenus[0]/Genre[4]	Categorie		P
Ressource[0]/Contenus[0]/Genre[4]/Position[0]	Cardinal	9	P
Ressource[0]/Contenus[0]/Genre[5]	Categorie		P
Ressource[0]/Contenus[0]/Genre[5]/Position[0]	Cardinal	10	P
Ressource[0]/Contenus[0]/Genre[6]	Categorie		P
Ressource[0]/Contenus[0]/Genre[6]/Position[0]	Cardinal	11	P
Ressource[0]/Contenus[0]/Genre[7]	Categorie		P
Ressource[0]/Contenus[0]/Genre[7]/Position[0]	Cardinal	12	P
Ressource[0]/Contenus[0]/Genre[11]	Categorie		P
Ressource[0]/Contenus[0]/Genre[11]/Position[0]	Cardinal	13	P
Ressource[0]/Affichage[0]	Categorie		P
Ressource[0]/Affichage[0]/NumeroAffichage[0]	Cardinal	0	P
Ressource[0]/Affichage[0]/NombreGenresEditable[0]	Cardinal	10	u
Ressource[0]/Affichage[0]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[0]/Affichage[0]/Genre[8]	Categorie		u
Ressource[0]/Affichage[0]/Genre[8]/Position[0]	Cardinal	1	P
Ressource[0]/Affichage[0]/Genre[8]/NumeroGenre[0]	Cardinal	8	P
Ressource[0]/Affichage[0]/Genre[0]	Categorie		P
Ressource[0]/Affichage[0]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[0]/Affichage[0]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[0]/Affichage[0]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[0]/Genre[1]	Categorie		P
Ressource[0]/Affichage[0]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[0]/Affichage[0]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[0]/Affichage[0]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[0]/Genre[2]	Categorie		P
Ressource[0]/Affichage[0]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[0]/Affichage[0]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[0]/Affichage[0]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[0]/Genre[16]	Categorie		u
Ressource[0]/Affichage[0]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[0]/Affichage[0]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[0]/Affichage[0]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[0]/Genre[3]	Categorie		P
Ressource[0]/Affichage[0]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[0]/Affichage[0]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[0]/Affichage[0]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[0]/Genre[10]	Categorie		u
Ressource[0]/Affichage[0]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[0]/Affichage[0]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[0]/Affichage[0]/Genre[4]	Categorie		u
Ressource[0]/Affichage[0]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[0]/Affichage[0]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[0]/Affichage[0]/Genre[5]	Categorie		u
Ressource[0]/Affichage[0]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[0]/Affichage[0]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[0]/Affichage[0]/Genre[6]	Categorie		u
Ressource[0]/Affichage[0]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[0]/Affichage[0]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[0]/Affichage[0]/Genre[7]	Categorie		u
Ressource[0]/Affichage[0]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[0]/Affichage[0]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[0]/Affichage[0]/Genre[11]	Categorie		u
Ressource[0]/Affichage[0]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[0]/Affichage[0]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[0]/Affichage[2]	Categorie		P
Ressource[0]/Affichage[2]/NumeroAffichage[0]	Cardinal	2	P
Ressource[0]/Affichage[2]/AfficherCoursNonPlace[0]	Boolean	true	P
Ressource[0]/Affichage[2]/AfficherEnseignantCivilite[0]	Boolean	true	u
Ressource[0]/Affichage[2]/AfficherSalleLibelleLong[0]	Boolean	true	u
Ressource[0]/Affichage[2]/NombreGenresEditable[0]	Cardinal	10	u
Ressource[0]/Affichage[2]/PositionGenreEditable[0]	Cardinal	1	u
Ressource[0]/Affichage[2]/Genre[9]	Categorie		P
Ressource[0]/Affichage[2]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[0]/Affichage[2]/Genre[9]/NumeroGenre[0]	Cardinal	9	P
Ressource[0]/Affichage[2]/Genre[0]	Categorie		P
Ressource[0]/Affichage[2]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[0]/Affichage[2]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[0]/Affichage[2]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[2]/Genre[1]	Categorie		P
Ressource[0]/Affichage[2]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[0]/Affichage[2]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[0]/Affichage[2]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[2]/Genre[2]	Categorie		P
Ressource[0]/Affichage[2]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[0]/Affichage[2]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[0]/Affichage[2]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[2]/Genre[16]	Categorie		u
Ressource[0]/Affichage[2]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[0]/Affichage[2]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[0]/Affichage[2]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[2]/Genre[3]	Categorie		P
Ressource[0]/Affichage[2]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[0]/Affichage[2]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[0]/Affichage[2]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[2]/Genre[10]	Categorie		u
Ressource[0]/Affichage[2]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[0]/Affichage[2]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[0]/Affichage[2]/Genre[4]	Categorie		P
Ressource[0]/Affichage[2]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[0]/Affichage[2]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[0]/Affichage[2]/Genre[5]	Categorie		P
Ressource[0]/Affichage[2]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[0]/Affichage[2]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[0]/Affichage[2]/Genre[6]	Categorie		P
Ressource[0]/Affichage[2]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[0]/Affichage[2]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[0]/Affichage[2]/Genre[7]	Categorie		P
Ressource[0]/Affichage[2]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[0]/Affichage[2]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[0]/Affichage[2]/Genre[11]	Categorie		u
Ressource[0]/Affichage[2]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[0]/Affichage[2]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[0]/Affichage[3]	Categorie		P
Ressource[0]/Affichage[3]/NumeroAffichage[0]	Cardinal	3	P
Ressource[0]/Affichage[3]/NombreGenresEditable[0]	Cardinal	9	u
Ressource[0]/Affichage[3]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[0]/Affichage[3]/Genre[0]	Categorie		P
Ressource[0]/Affichage[3]/Genre[0]/Position[0]	Cardinal	1	P
Ressource[0]/Affichage[3]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[0]/Affichage[3]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[3]/Genre[1]	Categorie		P
Ressource[0]/Affichage[3]/Genre[1]/Position[0]	Cardinal	2	P
Ressource[0]/Affichage[3]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[0]/Affichage[3]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[3]/Genre[2]	Categorie		P
Ressource[0]/Affichage[3]/Genre[2]/Position[0]	Cardinal	3	P
Ressource[0]/Affichage[3]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[0]/Affichage[3]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[3]/Genre[16]	Categorie		u
Ressource[0]/Affichage[3]/Genre[16]/Position[0]	Cardinal	4	P
Ressource[0]/Affichage[3]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[0]/Affichage[3]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[3]/Genre[3]	Categorie		P
Ressource[0]/Affichage[3]/Genre[3]/Position[0]	Cardinal	5	P
Ressource[0]/Affichage[3]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[0]/Affichage[3]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[0]/Affichage[3]/Genre[4]	Categorie		u
Ressource[0]/Affichage[3]/Genre[4]/Position[0]	Cardinal	6	P
Ressource[0]/Affichage[3]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[0]/Affichage[3]/Genre[5]	Categorie		u
Ressource[0]/Affichage[3]/Genre[5]/Position[0]	Cardinal	7	P
Ressource[0]/Affichage[3]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[0]/Affichage[3]/Genre[10]	Categorie		u
Ressource[0]/Affichage[3]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[0]/Affichage[3]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[0]/Affichage[3]/Genre[7]	Categorie		u
Ressource[0]/Affichage[3]/Genre[7]/Position[0]	Cardinal	9	P
Ressource[0]/Affichage[3]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[0]/Affichage[3]/Genre[11]	Categorie		u
Ressource[0]/Affichage[3]/Genre[11]/Position[0]	Cardinal	10	P
Ressource[0]/Affichage[3]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[1]	Categorie		P
Ressource[1]/Recherche[1]	Categorie		P
Ressource[1]/Recherche[1]/Position[0]	Cardinal	0	P
Ressource[1]/Recherche[1]/NumeroGenreRecherche[0]	Cardinal	1	P
Ressource[1]/Recherche[1]/IntituleRecherche[0]	String	Saisie du nom	P
Ressource[1]/Recherche[0]	Categorie		P
Ressource[1]/Recherche[0]/Position[0]	Cardinal	1	P
Ressource[1]/Recherche[0]/NumeroGenreRecherche[0]	Cardinal	0	P
Ressource[1]/Recherche[0]/IntituleRecherche[0]	String	Saisie du code	P
Ressource[1]/Recherche[2]	Categorie		u
Ressource[1]/Recherche[2]/Position[0]	Cardinal	2	P
Ressource[1]/Recherche[2]/NumeroGenreRecherche[0]	Cardinal	2	P
Ressource[1]/Recherche[2]/IntituleRecherche[0]	String	Saisie du libellé long	P
Ressource[1]/RechercheSecondaire[1]	Categorie		P
Ressource[1]/RechercheSecondaire[1]/Position[0]	Cardinal	0	P
Ressource[1]/RechercheSecondaire[1]/NumeroGenreRecherche[0]	Cardinal	1	P
Ressource[1]/AfficherPartition[0]	Boolean	true	u
Ressource[1]/AvecChoixRechercheSecondaire[0]	Boolean	true	u
Ressource[1]/SaisieNomDansListe[0]	Boolean	false	P
Ressource[1]/AfficherDomainePresence[0]	Boolean	true	P
Ressource[1]/NePasAfficherSequences[0]	Boolean	false	P
Ressource[1]/DebutJournee[0]	Boolean	true	P
Ressource[1]/FinJournee[0]	Boolean	true	P
Ressource[1]/NePasAfficherDemiJournee[0]	Boolean	false	P
Ressource[1]/AvecLibelleLongSurBandeau[0]	Boolean	false	u
Ressource[1]/AfficherLibelleLongSurBandeau[0]	Boolean	false	u
Ressource[1]/AfficherZonesIndisponibilites[0]	Boolean	true	P
Ressource[1]/AvecChoixPeriodeCalendrier[0]	Boolean	false	P
Ressource[1]/ActiverPeriodeConsultation[0]	Boolean	true	P
Ressource[1]/PeriodeConsultation.Semaines[0]	Cardinal	4	u
Ressource[1]/PeriodeConsultation.Semaines2[0]	Cardinal	4	u
Ressource[1]/PeriodeConsultation.Genre[0]	Cardinal	0	u
Ressource[1]/PeriodeConsultation.Ressource[0]	Boolean	true	u
Ressource[1]/PeriodeConsultation[0]	Domaine	0000000000000000000000000000000000000000000000000000	u
Ressource[1]/GenreCouleurCours[0]	Cardinal	0	u
Ressource[1]/AvecExportICAL[0]	Boolean	false	P
Ressource[1]/Contenus[0]	Categorie		u
Ressource[1]/Contenus[0]/Genre[9]	Categorie		P
Ressource[1]/Contenus[0]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[1]/Contenus[0]/Genre[8]	Categorie		P
Ressource[1]/Contenus[0]/Genre[8]/Position[0]	Cardinal	2	P
Ressource[1]/Contenus[0]/Genre[2]	Categorie		P
Ressource[1]/Contenus[0]/Genre[2]/Position[0]	Cardinal	3	P
Ressource[1]/Contenus[0]/Genre[0]	Categorie		P
Ressource[1]/Contenus[0]/Genre[0]/Position[0]	Cardinal	4	P
Ressource[1]/Contenus[0]/Genre[1]	Categorie		P
Ressource[1]/Contenus[0]/Genre[1]/Position[0]	Cardinal	5	P
Ressource[1]/Contenus[0]/Genre[16]	Categorie		P
Ressource[1]/Contenus[0]/Genre[16]/Position[0]	Cardinal	6	P
Ressource[1]/Contenus[0]/Genre[3]	Categorie		P
Ressource[1]/Contenus[0]/Genre[3]/Position[0]	Cardinal	7	P
Ressource[1]/Contenus[0]/Genre[10]	Categorie		P
Ressource[1]/Contenus[0]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[1]/Contenus[0]/Genre[4]	Categorie		P
Ressource[1]/Contenus[0]/Genre[4]/Position[0]	Cardinal	9	P
Ressource[1]/Contenus[0]/Genre[5]	Categorie		P
Ressource[1]/Contenus[0]/Genre[5]/Position[0]	Cardinal	10	P
Ressource[1]/Contenus[0]/Genre[6]	Categorie		P
Ressource[1]/Contenus[0]/Genre[6]/Position[0]	Cardinal	11	P
Ressource[1]/Contenus[0]/Genre[7]	Categorie		P
Ressource[1]/Contenus[0]/Genre[7]/Position[0]	Cardinal	12	P
Ressource[1]/Contenus[0]/Genre[11]	Categorie		P
Ressource[1]/Contenus[0]/Genre[11]/Position[0]	Cardinal	13	P
Ressource[1]/Affichage[0]	Categorie		P
Ressource[1]/Affichage[0]/NumeroAffichage[0]	Cardinal	0	P
Ressource[1]/Affichage[0]/NombreGenresEditable[0]	Cardinal	10	u
Ressource[1]/Affichage[0]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[1]/Affichage[0]/Genre[8]	Categorie		u
Ressource[1]/Affichage[0]/Genre[8]/Position[0]	Cardinal	1	P
Ressource[1]/Affichage[0]/Genre[8]/NumeroGenre[0]	Cardinal	8	P
Ressource[1]/Affichage[0]/Genre[0]	Categorie		P
Ressource[1]/Affichage[0]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[1]/Affichage[0]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[1]/Affichage[0]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[0]/Genre[1]	Categorie		P
Ressource[1]/Affichage[0]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[1]/Affichage[0]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[1]/Affichage[0]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[0]/Genre[2]	Categorie		P
Ressource[1]/Affichage[0]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[1]/Affichage[0]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[1]/Affichage[0]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[0]/Genre[16]	Categorie		u
Ressource[1]/Affichage[0]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[1]/Affichage[0]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[1]/Affichage[0]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[0]/Genre[3]	Categorie		P
Ressource[1]/Affichage[0]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[1]/Affichage[0]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[1]/Affichage[0]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[0]/Genre[10]	Categorie		u
Ressource[1]/Affichage[0]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[1]/Affichage[0]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[1]/Affichage[0]/Genre[4]	Categorie		u
Ressource[1]/Affichage[0]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[1]/Affichage[0]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[1]/Affichage[0]/Genre[5]	Categorie		u
Ressource[1]/Affichage[0]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[1]/Affichage[0]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[1]/Affichage[0]/Genre[6]	Categorie		u
Ressource[1]/Affichage[0]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[1]/Affichage[0]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[1]/Affichage[0]/Genre[7]	Categorie		u
Ressource[1]/Affichage[0]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[1]/Affichage[0]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[1]/Affichage[0]/Genre[11]	Categorie		u
Ressource[1]/Affichage[0]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[1]/Affichage[0]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[1]/Affichage[2]	Categorie		P
Ressource[1]/Affichage[2]/NumeroAffichage[0]	Cardinal	2	P
Ressource[1]/Affichage[2]/AfficherCoursNonPlace[0]	Boolean	true	P
Ressource[1]/Affichage[2]/AfficherEnseignantCivilite[0]	Boolean	true	u
Ressource[1]/Affichage[2]/AfficherSalleLibelleLong[0]	Boolean	true	u
Ressource[1]/Affichage[2]/NombreGenresEditable[0]	Cardinal	10	u
Ressource[1]/Affichage[2]/PositionGenreEditable[0]	Cardinal	1	u
Ressource[1]/Affichage[2]/Genre[9]	Categorie		P
Ressource[1]/Affichage[2]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[1]/Affichage[2]/Genre[9]/NumeroGenre[0]	Cardinal	9	P
Ressource[1]/Affichage[2]/Genre[0]	Categorie		P
Ressource[1]/Affichage[2]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[1]/Affichage[2]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[1]/Affichage[2]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[2]/Genre[1]	Categorie		P
Ressource[1]/Affichage[2]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[1]/Affichage[2]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[1]/Affichage[2]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[2]/Genre[2]	Categorie		P
Ressource[1]/Affichage[2]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[1]/Affichage[2]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[1]/Affichage[2]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[2]/Genre[16]	Categorie		u
Ressource[1]/Affichage[2]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[1]/Affichage[2]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[1]/Affichage[2]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[2]/Genre[3]	Categorie		P
Ressource[1]/Affichage[2]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[1]/Affichage[2]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[1]/Affichage[2]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[2]/Genre[10]	Categorie		u
Ressource[1]/Affichage[2]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[1]/Affichage[2]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[1]/Affichage[2]/Genre[4]	Categorie		P
Ressource[1]/Affichage[2]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[1]/Affichage[2]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[1]/Affichage[2]/Genre[5]	Categorie		P
Ressource[1]/Affichage[2]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[1]/Affichage[2]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[1]/Affichage[2]/Genre[6]	Categorie		P
Ressource[1]/Affichage[2]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[1]/Affichage[2]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[1]/Affichage[2]/Genre[7]	Categorie		P
Ressource[1]/Affichage[2]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[1]/Affichage[2]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[1]/Affichage[2]/Genre[11]	Categorie		u
Ressource[1]/Affichage[2]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[1]/Affichage[2]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[1]/Affichage[3]	Categorie		P
Ressource[1]/Affichage[3]/NumeroAffichage[0]	Cardinal	3	P
Ressource[1]/Affichage[3]/NombreGenresEditable[0]	Cardinal	9	u
Ressource[1]/Affichage[3]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[1]/Affichage[3]/Genre[0]	Categorie		P
Ressource[1]/Affichage[3]/Genre[0]/Position[0]	Cardinal	1	P
Ressource[1]/Affichage[3]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[1]/Affichage[3]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[3]/Genre[1]	Categorie		P
Ressource[1]/Affichage[3]/Genre[1]/Position[0]	Cardinal	2	P
Ressource[1]/Affichage[3]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[1]/Affichage[3]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[3]/Genre[2]	Categorie		P
Ressource[1]/Affichage[3]/Genre[2]/Position[0]	Cardinal	3	P
Ressource[1]/Affichage[3]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[1]/Affichage[3]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[3]/Genre[16]	Categorie		u
Ressource[1]/Affichage[3]/Genre[16]/Position[0]	Cardinal	4	P
Ressource[1]/Affichage[3]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[1]/Affichage[3]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[3]/Genre[3]	Categorie		P
Ressource[1]/Affichage[3]/Genre[3]/Position[0]	Cardinal	5	P
Ressource[1]/Affichage[3]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[1]/Affichage[3]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[1]/Affichage[3]/Genre[4]	Categorie		u
Ressource[1]/Affichage[3]/Genre[4]/Position[0]	Cardinal	6	P
Ressource[1]/Affichage[3]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[1]/Affichage[3]/Genre[5]	Categorie		u
Ressource[1]/Affichage[3]/Genre[5]/Position[0]	Cardinal	7	P
Ressource[1]/Affichage[3]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[1]/Affichage[3]/Genre[10]	Categorie		u
Ressource[1]/Affichage[3]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[1]/Affichage[3]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[1]/Affichage[3]/Genre[7]	Categorie		u
Ressource[1]/Affichage[3]/Genre[7]/Position[0]	Cardinal	9	P
Ressource[1]/Affichage[3]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[1]/Affichage[3]/Genre[11]	Categorie		u
Ressource[1]/Affichage[3]/Genre[11]/Position[0]	Cardinal	10	P
Ressource[1]/Affichage[3]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[2]	Categorie		P
Ressource[2]/Recherche[1]	Categorie		P
Ressource[2]/Recherche[1]/Position[0]	Cardinal	0	P
Ressource[2]/Recherche[1]/NumeroGenreRecherche[0]	Cardinal	1	P
Ressource[2]/Recherche[1]/IntituleRecherche[0]	String	Saisie du nom	P
Ressource[2]/RechercheSecondaire[1]	Categorie		P
Ressource[2]/RechercheSecondaire[1]/Position[0]	Cardinal	0	P
Ressource[2]/RechercheSecondaire[1]/NumeroGenreRecherche[0]	Cardinal	1	P
Ressource[2]/AfficherPartition[0]	Boolean	true	u
Ressource[2]/AvecChoixRechercheSecondaire[0]	Boolean	true	u
Ressource[2]/SaisieNomDansListe[0]	Boolean	false	P
Ressource[2]/AfficherDomainePresence[0]	Boolean	true	P
Ressource[2]/NePasAfficherSequences[0]	Boolean	false	P
Ressource[2]/DebutJournee[0]	Boolean	true	P
Ressource[2]/FinJournee[0]	Boolean	true	P
Ressource[2]/NePasAfficherDemiJournee[0]	Boolean	false	P
Ressource[2]/AvecLibelleLongSurBandeau[0]	Boolean	false	u
Ressource[2]/AfficherLibelleLongSurBandeau[0]	Boolean	false	u
Ressource[2]/AfficherZonesIndisponibilites[0]	Boolean	false	P
Ressource[2]/AvecChoixPeriodeCalendrier[0]	Boolean	false	P
Ressource[2]/GenreCouleurCours[0]	Cardinal	0	u
Ressource[2]/AvecExportICAL[0]	Boolean	false	P
Ressource[2]/Contenus[0]	Categorie		u
Ressource[2]/Contenus[0]/Genre[9]	Categorie		P
Ressource[2]/Contenus[0]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[2]/Contenus[0]/Genre[8]	Categorie		P
Ressource[2]/Contenus[0]/Genre[8]/Position[0]	Cardinal	2	P
Ressource[2]/Contenus[0]/Genre[0]	Categorie		P
Ressource[2]/Contenus[0]/Genre[0]/Position[0]	Cardinal	3	P
Ressource[2]/Contenus[0]/Genre[1]	Categorie		P
Ressource[2]/Contenus[0]/Genre[1]/Position[0]	Cardinal	4	P
Ressource[2]/Contenus[0]/Genre[2]	Categorie		P
Ressource[2]/Contenus[0]/Genre[2]/Position[0]	Cardinal	5	P
Ressource[2]/Contenus[0]/Genre[16]	Categorie		P
Ressource[2]/Contenus[0]/Genre[16]/Position[0]	Cardinal	6	P
Ressource[2]/Contenus[0]/Genre[3]	Categorie		P
Ressource[2]/Contenus[0]/Genre[3]/Position[0]	Cardinal	7	P
Ressource[2]/Contenus[0]/Genre[10]	Categorie		P
Ressource[2]/Contenus[0]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[2]/Contenus[0]/Genre[4]	Categorie		P
Ressource[2]/Contenus[0]/Genre[4]/Position[0]	Cardinal	9	P
Ressource[2]/Contenus[0]/Genre[5]	Categorie		P
Ressource[2]/Contenus[0]/Genre[5]/Position[0]	Cardinal	10	P
Ressource[2]/Contenus[0]/Genre[6]	Categorie		P
Ressource[2]/Contenus[0]/Genre[6]/Position[0]	Cardinal	11	P
Ressource[2]/Contenus[0]/Genre[7]	Categorie		P
Ressource[2]/Contenus[0]/Genre[7]/Position[0]	Cardinal	12	P
Ressource[2]/Contenus[0]/Genre[11]	Categorie		P
Ressource[2]/Contenus[0]/Genre[11]/Position[0]	Cardinal	13	P
Ressource[2]/Affichage[0]	Categorie		P
Ressource[2]/Affichage[0]/NumeroAffichage[0]	Cardinal	0	P
Ressource[2]/Affichage[0]/NombreGenresEditable[0]	Cardinal	10	u
Ressource[2]/Affichage[0]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[2]/Affichage[0]/Genre[8]	Categorie		u
Ressource[2]/Affichage[0]/Genre[8]/Position[0]	Cardinal	1	P
Ressource[2]/Affichage[0]/Genre[8]/NumeroGenre[0]	Cardinal	8	P
Ressource[2]/Affichage[0]/Genre[0]	Categorie		P
Ressource[2]/Affichage[0]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[2]/Affichage[0]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[2]/Affichage[0]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[0]/Genre[1]	Categorie		P
Ressource[2]/Affichage[0]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[2]/Affichage[0]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[2]/Affichage[0]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[0]/Genre[2]	Categorie		P
Ressource[2]/Affichage[0]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[2]/Affichage[0]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[2]/Affichage[0]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[0]/Genre[16]	Categorie		u
Ressource[2]/Affichage[0]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[2]/Affichage[0]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[2]/Affichage[0]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[0]/Genre[3]	Categorie		P
Ressource[2]/Affichage[0]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[2]/Affichage[0]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[2]/Affichage[0]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[0]/Genre[10]	Categorie		u
Ressource[2]/Affichage[0]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[2]/Affichage[0]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[2]/Affichage[0]/Genre[4]	Categorie		u
Ressource[2]/Affichage[0]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[2]/Affichage[0]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[2]/Affichage[0]/Genre[5]	Categorie		u
Ressource[2]/Affichage[0]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[2]/Affichage[0]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[2]/Affichage[0]/Genre[6]	Categorie		u
Ressource[2]/Affichage[0]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[2]/Affichage[0]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[2]/Affichage[0]/Genre[7]	Categorie		u
Ressource[2]/Affichage[0]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[2]/Affichage[0]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[2]/Affichage[0]/Genre[11]	Categorie		u
Ressource[2]/Affichage[0]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[2]/Affichage[0]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[2]/Affichage[2]	Categorie		P
Ressource[2]/Affichage[2]/NumeroAffichage[0]	Cardinal	2	P
Ressource[2]/Affichage[2]/AfficherCoursNonPlace[0]	Boolean	true	P
Ressource[2]/Affichage[2]/AfficherEnseignantCivilite[0]	Boolean	true	u
Ressource[2]/Affichage[2]/AfficherSalleLibelleLong[0]	Boolean	true	u
Ressource[2]/Affichage[2]/NombreGenresEditable[0]	Cardinal	10	u
Ressource[2]/Affichage[2]/PositionGenreEditable[0]	Cardinal	1	u
Ressource[2]/Affichage[2]/Genre[9]	Categorie		P
Ressource[2]/Affichage[2]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[2]/Affichage[2]/Genre[9]/NumeroGenre[0]	Cardinal	9	P
Ressource[2]/Affichage[2]/Genre[0]	Categorie		P
Ressource[2]/Affichage[2]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[2]/Affichage[2]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[2]/Affichage[2]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[2]/Genre[1]	Categorie		P
Ressource[2]/Affichage[2]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[2]/Affichage[2]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[2]/Affichage[2]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[2]/Genre[2]	Categorie		P
Ressource[2]/Affichage[2]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[2]/Affichage[2]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[2]/Affichage[2]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[2]/Genre[16]	Categorie		u
Ressource[2]/Affichage[2]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[2]/Affichage[2]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[2]/Affichage[2]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[2]/Genre[3]	Categorie		P
Ressource[2]/Affichage[2]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[2]/Affichage[2]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[2]/Affichage[2]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[2]/Genre[10]	Categorie		u
Ressource[2]/Affichage[2]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[2]/Affichage[2]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[2]/Affichage[2]/Genre[4]	Categorie		P
Ressource[2]/Affichage[2]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[2]/Affichage[2]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[2]/Affichage[2]/Genre[5]	Categorie		P
Ressource[2]/Affichage[2]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[2]/Affichage[2]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[2]/Affichage[2]/Genre[6]	Categorie		P
Ressource[2]/Affichage[2]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[2]/Affichage[2]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[2]/Affichage[2]/Genre[7]	Categorie		P
Ressource[2]/Affichage[2]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[2]/Affichage[2]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[2]/Affichage[2]/Genre[11]	Categorie		u
Ressource[2]/Affichage[2]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[2]/Affichage[2]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[2]/Affichage[3]	Categorie		P
Ressource[2]/Affichage[3]/NumeroAffichage[0]	Cardinal	3	P
Ressource[2]/Affichage[3]/NombreGenresEditable[0]	Cardinal	9	u
Ressource[2]/Affichage[3]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[2]/Affichage[3]/Genre[0]	Categorie		P
Ressource[2]/Affichage[3]/Genre[0]/Position[0]	Cardinal	1	P
Ressource[2]/Affichage[3]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[2]/Affichage[3]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[3]/Genre[1]	Categorie		P
Ressource[2]/Affichage[3]/Genre[1]/Position[0]	Cardinal	2	P
Ressource[2]/Affichage[3]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[2]/Affichage[3]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[3]/Genre[2]	Categorie		P
Ressource[2]/Affichage[3]/Genre[2]/Position[0]	Cardinal	3	P
Ressource[2]/Affichage[3]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[2]/Affichage[3]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[3]/Genre[16]	Categorie		u
Ressource[2]/Affichage[3]/Genre[16]/Position[0]	Cardinal	4	P
Ressource[2]/Affichage[3]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[2]/Affichage[3]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[3]/Genre[3]	Categorie		P
Ressource[2]/Affichage[3]/Genre[3]/Position[0]	Cardinal	5	P
Ressource[2]/Affichage[3]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[2]/Affichage[3]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[2]/Affichage[3]/Genre[4]	Categorie		u
Ressource[2]/Affichage[3]/Genre[4]/Position[0]	Cardinal	6	P
Ressource[2]/Affichage[3]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[2]/Affichage[3]/Genre[5]	Categorie		u
Ressource[2]/Affichage[3]/Genre[5]/Position[0]	Cardinal	7	P
Ressource[2]/Affichage[3]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[2]/Affichage[3]/Genre[10]	Categorie		u
Ressource[2]/Affichage[3]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[2]/Affichage[3]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[2]/Affichage[3]/Genre[7]	Categorie		u
Ressource[2]/Affichage[3]/Genre[7]/Position[0]	Cardinal	9	P
Ressource[2]/Affichage[3]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[2]/Affichage[3]/Genre[11]	Categorie		u
Ressource[2]/Affichage[3]/Genre[11]/Position[0]	Cardinal	10	P
Ressource[2]/Affichage[3]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[3]	Categorie		P
Ressource[3]/Recherche[1]	Categorie		P
Ressource[3]/Recherche[1]/Position[0]	Cardinal	0	P
Ressource[3]/Recherche[1]/NumeroGenreRecherche[0]	Cardinal	1	P
Ressource[3]/Recherche[1]/IntituleRecherche[0]	String	Saisie du nom	P
Ressource[3]/Recherche[0]	Categorie		P
Ressource[3]/Recherche[0]/Position[0]	Cardinal	1	P
Ressource[3]/Recherche[0]/NumeroGenreRecherche[0]	Cardinal	0	P
Ressource[3]/Recherche[0]/IntituleRecherche[0]	String	Saisie du code	P
Ressource[3]/AvecChoixRechercheSecondaire[0]	Boolean	false	u
Ressource[3]/SaisieNomDansListe[0]	Boolean	false	P
Ressource[3]/AfficherDomainePresence[0]	Boolean	true	P
Ressource[3]/NePasAfficherSequences[0]	Boolean	false	P
Ressource[3]/DebutJournee[0]	Boolean	true	P
Ressource[3]/FinJournee[0]	Boolean	true	P
Ressource[3]/NePasAfficherDemiJournee[0]	Boolean	false	P
Ressource[3]/AvecLibelleLongSurBandeau[0]	Boolean	true	u
Ressource[3]/AfficherLibelleLongSurBandeau[0]	Boolean	false	u
Ressource[3]/AfficherZonesIndisponibilites[0]	Boolean	true	P
Ressource[3]/AvecChoixPeriodeCalendrier[0]	Boolean	false	P
Ressource[3]/ActiverPeriodeConsultation[0]	Boolean	true	P
Ressource[3]/PeriodeConsultation.Semaines[0]	Cardinal	4	u
Ressource[3]/PeriodeConsultation.Semaines2[0]	Cardinal	4	u
Ressource[3]/PeriodeConsultation.Genre[0]	Cardinal	0	u
Ressource[3]/PeriodeConsultation.Ressource[0]	Boolean	false	u
Ressource[3]/PeriodeConsultation[0]	Domaine	0000000000000000000000000000000000000000000000000000	u
Ressource[3]/GenreCouleurCours[0]	Cardinal	0	u
Ressource[3]/AvecExportICAL[0]	Boolean	false	P
Ressource[3]/Contenus[0]	Categorie		u
Ressource[3]/Contenus[0]/Genre[9]	Categorie		P
Ressource[3]/Contenus[0]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[3]/Contenus[0]/Genre[8]	Categorie		P
Ressource[3]/Contenus[0]/Genre[8]/Position[0]	Cardinal	2	P
Ressource[3]/Contenus[0]/Genre[0]	Categorie		P
Ressource[3]/Contenus[0]/Genre[0]/Position[0]	Cardinal	3	P
Ressource[3]/Contenus[0]/Genre[1]	Categorie		P
Ressource[3]/Contenus[0]/Genre[1]/Position[0]	Cardinal	4	P
Ressource[3]/Contenus[0]/Genre[2]	Categorie		P
Ressource[3]/Contenus[0]/Genre[2]/Position[0]	Cardinal	5	P
Ressource[3]/Contenus[0]/Genre[16]	Categorie		P
Ressource[3]/Contenus[0]/Genre[16]/Position[0]	Cardinal	6	P
Ressource[3]/Contenus[0]/Genre[3]	Categorie		P
Ressource[3]/Contenus[0]/Genre[3]/Position[0]	Cardinal	7	P
Ressource[3]/Contenus[0]/Genre[10]	Categorie		P
Ressource[3]/Contenus[0]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[3]/Contenus[0]/Genre[4]	Categorie		P
Ressource[3]/Contenus[0]/Genre[4]/Position[0]	Cardinal	9	P
Ressource[3]/Contenus[0]/Genre[5]	Categorie		P
Ressource[3]/Contenus[0]/Genre[5]/Position[0]	Cardinal	10	P
Ressource[3]/Contenus[0]/Genre[6]	Categorie		P
Ressource[3]/Contenus[0]/Genre[6]/Position[0]	Cardinal	11	P
Ressource[3]/Contenus[0]/Genre[7]	Categorie		P
Ressource[3]/Contenus[0]/Genre[7]/Position[0]	Cardinal	12	P
Ressource[3]/Contenus[0]/Genre[11]	Categorie		P
Ressource[3]/Contenus[0]/Genre[11]/Position[0]	Cardinal	13	P
Ressource[3]/Affichage[0]	Categorie		P
Ressource[3]/Affichage[0]/NumeroAffichage[0]	Cardinal	0	P
Ressource[3]/Affichage[0]/NombreGenresEditable[0]	Cardinal	10	u
Ressource[3]/Affichage[0]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[3]/Affichage[0]/Genre[8]	Categorie		u
Ressource[3]/Affichage[0]/Genre[8]/Position[0]	Cardinal	1	P
Ressource[3]/Affichage[0]/Genre[8]/NumeroGenre[0]	Cardinal	8	P
Ressource[3]/Affichage[0]/Genre[0]	Categorie		P
Ressource[3]/Affichage[0]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[3]/Affichage[0]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[3]/Affichage[0]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[0]/Genre[1]	Categorie		P
Ressource[3]/Affichage[0]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[3]/Affichage[0]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[3]/Affichage[0]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[0]/Genre[2]	Categorie		P
Ressource[3]/Affichage[0]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[3]/Affichage[0]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[3]/Affichage[0]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[0]/Genre[16]	Categorie		u
Ressource[3]/Affichage[0]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[3]/Affichage[0]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[3]/Affichage[0]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[0]/Genre[3]	Categorie		P
Ressource[3]/Affichage[0]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[3]/Affichage[0]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[3]/Affichage[0]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[0]/Genre[10]	Categorie		u
Ressource[3]/Affichage[0]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[3]/Affichage[0]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[3]/Affichage[0]/Genre[4]	Categorie		u
Ressource[3]/Affichage[0]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[3]/Affichage[0]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[3]/Affichage[0]/Genre[5]	Categorie		u
Ressource[3]/Affichage[0]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[3]/Affichage[0]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[3]/Affichage[0]/Genre[6]	Categorie		u
Ressource[3]/Affichage[0]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[3]/Affichage[0]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[3]/Affichage[0]/Genre[7]	Categorie		u
Ressource[3]/Affichage[0]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[3]/Affichage[0]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[3]/Affichage[0]/Genre[11]	Categorie		u
Ressource[3]/Affichage[0]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[3]/Affichage[0]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[3]/Affichage[2]	Categorie		P
Ressource[3]/Affichage[2]/NumeroAffichage[0]	Cardinal	2	P
Ressource[3]/Affichage[2]/AfficherCoursNonPlace[0]	Boolean	true	P
Ressource[3]/Affichage[2]/AfficherEnseignantCivilite[0]	Boolean	true	u
Ressource[3]/Affichage[2]/AfficherSalleLibelleLong[0]	Boolean	true	u
Ressource[3]/Affichage[2]/NombreGenresEditable[0]	Cardinal	9	u
Ressource[3]/Affichage[2]/PositionGenreEditable[0]	Cardinal	1	u
Ressource[3]/Affichage[2]/Genre[9]	Categorie		P
Ressource[3]/Affichage[2]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[3]/Affichage[2]/Genre[9]/NumeroGenre[0]	Cardinal	9	P
Ressource[3]/Affichage[2]/Genre[0]	Categorie		P
Ressource[3]/Affichage[2]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[3]/Affichage[2]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[3]/Affichage[2]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[2]/Genre[1]	Categorie		P
Ressource[3]/Affichage[2]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[3]/Affichage[2]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[3]/Affichage[2]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[2]/Genre[2]	Categorie		P
Ressource[3]/Affichage[2]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[3]/Affichage[2]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[3]/Affichage[2]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[2]/Genre[16]	Categorie		u
Ressource[3]/Affichage[2]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[3]/Affichage[2]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[3]/Affichage[2]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[2]/Genre[3]	Categorie		P
Ressource[3]/Affichage[2]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[3]/Affichage[2]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[3]/Affichage[2]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[2]/Genre[10]	Categorie		u
Ressource[3]/Affichage[2]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[3]/Affichage[2]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[3]/Affichage[2]/Genre[4]	Categorie		P
Ressource[3]/Affichage[2]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[3]/Affichage[2]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[3]/Affichage[2]/Genre[5]	Categorie		P
Ressource[3]/Affichage[2]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[3]/Affichage[2]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[3]/Affichage[2]/Genre[6]	Categorie		P
Ressource[3]/Affichage[2]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[3]/Affichage[2]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[3]/Affichage[2]/Genre[7]	Categorie		P
Ressource[3]/Affichage[2]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[3]/Affichage[2]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[3]/Affichage[2]/Genre[11]	Categorie		u
Ressource[3]/Affichage[2]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[3]/Affichage[2]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[3]/Affichage[3]	Categorie		P
Ressource[3]/Affichage[3]/NumeroAffichage[0]	Cardinal	3	P
Ressource[3]/Affichage[3]/NombreGenresEditable[0]	Cardinal	8	u
Ressource[3]/Affichage[3]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[3]/Affichage[3]/Genre[0]	Categorie		P
Ressource[3]/Affichage[3]/Genre[0]/Position[0]	Cardinal	1	P
Ressource[3]/Affichage[3]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[3]/Affichage[3]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[3]/Genre[1]	Categorie		P
Ressource[3]/Affichage[3]/Genre[1]/Position[0]	Cardinal	2	P
Ressource[3]/Affichage[3]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[3]/Affichage[3]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[3]/Genre[2]	Categorie		P
Ressource[3]/Affichage[3]/Genre[2]/Position[0]	Cardinal	3	P
Ressource[3]/Affichage[3]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[3]/Affichage[3]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[3]/Genre[16]	Categorie		u
Ressource[3]/Affichage[3]/Genre[16]/Position[0]	Cardinal	4	P
Ressource[3]/Affichage[3]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[3]/Affichage[3]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[3]/Genre[3]	Categorie		P
Ressource[3]/Affichage[3]/Genre[3]/Position[0]	Cardinal	5	P
Ressource[3]/Affichage[3]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[3]/Affichage[3]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[3]/Affichage[3]/Genre[4]	Categorie		u
Ressource[3]/Affichage[3]/Genre[4]/Position[0]	Cardinal	6	P
Ressource[3]/Affichage[3]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[3]/Affichage[3]/Genre[5]	Categorie		u
Ressource[3]/Affichage[3]/Genre[5]/Position[0]	Cardinal	7	P
Ressource[3]/Affichage[3]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[3]/Affichage[3]/Genre[10]	Categorie		u
Ressource[3]/Affichage[3]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[3]/Affichage[3]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[3]/Affichage[3]/Genre[7]	Categorie		u
Ressource[3]/Affichage[3]/Genre[7]/Position[0]	Cardinal	9	P
Ressource[3]/Affichage[3]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[3]/Affichage[3]/Genre[11]	Categorie		u
Ressource[3]/Affichage[3]/Genre[11]/Position[0]	Cardinal	10	P
Ressource[3]/Affichage[3]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[7]	Categorie		P
Ressource[7]/Recherche[1]	Categorie		P
Ressource[7]/Recherche[1]/Position[0]	Cardinal	0	P
Ressource[7]/Recherche[1]/NumeroGenreRecherche[0]	Cardinal	1	P
Ressource[7]/Recherche[1]/IntituleRecherche[0]	String	Saisie du nom	P
Ressource[7]/Recherche[0]	Categorie		P
Ressource[7]/Recherche[0]/Position[0]	Cardinal	1	P
Ressource[7]/Recherche[0]/NumeroGenreRecherche[0]	Cardinal	0	P
Ressource[7]/Recherche[0]/IntituleRecherche[0]	String	Saisie du code	P
Ressource[7]/AvecChoixRechercheSecondaire[0]	Boolean	false	u
Ressource[7]/SaisieNomDansListe[0]	Boolean	false	P
Ressource[7]/AfficherDomainePresence[0]	Boolean	true	P
Ressource[7]/NePasAfficherSequences[0]	Boolean	false	P
Ressource[7]/DebutJournee[0]	Boolean	true	P
Ressource[7]/FinJournee[0]	Boolean	true	P
Ressource[7]/NePasAfficherDemiJournee[0]	Boolean	false	P
Ressource[7]/AvecLibelleLongSurBandeau[0]	Boolean	false	u
Ressource[7]/AfficherLibelleLongSurBandeau[0]	Boolean	false	u
Ressource[7]/AfficherZonesIndisponibilites[0]	Boolean	true	P
Ressource[7]/AvecChoixPeriodeCalendrier[0]	Boolean	false	P
Ressource[7]/ActiverPeriodeConsultation[0]	Boolean	true	P
Ressource[7]/PeriodeConsultation.Semaines[0]	Cardinal	4	u
Ressource[7]/PeriodeConsultation.Semaines2[0]	Cardinal	4	u
Ressource[7]/PeriodeConsultation.Genre[0]	Cardinal	0	u
Ressource[7]/PeriodeConsultation.Ressource[0]	Boolean	false	u
Ressource[7]/PeriodeConsultation[0]	Domaine	0000000000000000000000000000000000000000000000000000	u
Ressource[7]/GenreCouleurCours[0]	Cardinal	0	u
Ressource[7]/AvecExportICAL[0]	Boolean	false	P
Ressource[7]/Contenus[0]	Categorie		u
Ressource[7]/Contenus[0]/Genre[9]	Categorie		P
Ressource[7]/Contenus[0]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[7]/Contenus[0]/Genre[8]	Categorie		P
Ressource[7]/Contenus[0]/Genre[8]/Position[0]	Cardinal	2	P
Ressource[7]/Contenus[0]/Genre[0]	Categorie		P
Ressource[7]/Contenus[0]/Genre[0]/Position[0]	Cardinal	3	P
Ressource[7]/Contenus[0]/Genre[1]	Categorie		P
Ressource[7]/Contenus[0]/Genre[1]/Position[0]	Cardinal	4	P
Ressource[7]/Contenus[0]/Genre[2]	Categorie		P
Ressource[7]/Contenus[0]/Genre[2]/Position[0]	Cardinal	5	P
Ressource[7]/Contenus[0]/Genre[16]	Categorie		P
Ressource[7]/Contenus[0]/Genre[16]/Position[0]	Cardinal	6	P
Ressource[7]/Contenus[0]/Genre[3]	Categorie		P
Ressource[7]/Contenus[0]/Genre[3]/Position[0]	Cardinal	7	P
Ressource[7]/Contenus[0]/Genre[10]	Categorie		P
Ressource[7]/Contenus[0]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[7]/Contenus[0]/Genre[4]	Categorie		P
Ressource[7]/Contenus[0]/Genre[4]/Position[0]	Cardinal	9	P
Ressource[7]/Contenus[0]/Genre[5]	Categorie		P
Ressource[7]/Contenus[0]/Genre[5]/Position[0]	Cardinal	10	P
Ressource[7]/Contenus[0]/Genre[6]	Categorie		P
Ressource[7]/Contenus[0]/Genre[6]/Position[0]	Cardinal	11	P
Ressource[7]/Contenus[0]/Genre[7]	Categorie		P
Ressource[7]/Contenus[0]/Genre[7]/Position[0]	Cardinal	12	P
Ressource[7]/Contenus[0]/Genre[11]	Categorie		P
Ressource[7]/Contenus[0]/Genre[11]/Position[0]	Cardinal	13	P
Ressource[7]/Affichage[0]	Categorie		P
Ressource[7]/Affichage[0]/NumeroAffichage[0]	Cardinal	0	P
Ressource[7]/Affichage[0]/NombreGenresEditable[0]	Cardinal	10	u
Ressource[7]/Affichage[0]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[7]/Affichage[0]/Genre[8]	Categorie		u
Ressource[7]/Affichage[0]/Genre[8]/Position[0]	Cardinal	1	P
Ressource[7]/Affichage[0]/Genre[8]/NumeroGenre[0]	Cardinal	8	P
Ressource[7]/Affichage[0]/Genre[0]	Categorie		u
Ressource[7]/Affichage[0]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[7]/Affichage[0]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[7]/Affichage[0]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[0]/Genre[1]	Categorie		P
Ressource[7]/Affichage[0]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[7]/Affichage[0]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[7]/Affichage[0]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[0]/Genre[2]	Categorie		P
Ressource[7]/Affichage[0]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[7]/Affichage[0]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[7]/Affichage[0]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[0]/Genre[16]	Categorie		u
Ressource[7]/Affichage[0]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[7]/Affichage[0]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[7]/Affichage[0]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[0]/Genre[3]	Categorie		P
Ressource[7]/Affichage[0]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[7]/Affichage[0]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[7]/Affichage[0]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[0]/Genre[10]	Categorie		u
Ressource[7]/Affichage[0]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[7]/Affichage[0]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[7]/Affichage[0]/Genre[4]	Categorie		u
Ressource[7]/Affichage[0]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[7]/Affichage[0]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[7]/Affichage[0]/Genre[5]	Categorie		u
Ressource[7]/Affichage[0]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[7]/Affichage[0]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[7]/Affichage[0]/Genre[6]	Categorie		u
Ressource[7]/Affichage[0]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[7]/Affichage[0]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[7]/Affichage[0]/Genre[7]	Categorie		u
Ressource[7]/Affichage[0]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[7]/Affichage[0]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[7]/Affichage[0]/Genre[11]	Categorie		u
Ressource[7]/Affichage[0]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[7]/Affichage[0]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[7]/Affichage[2]	Categorie		P
Ressource[7]/Affichage[2]/NumeroAffichage[0]	Cardinal	2	P
Ressource[7]/Affichage[2]/AfficherCoursNonPlace[0]	Boolean	true	P
Ressource[7]/Affichage[2]/AfficherEnseignantCivilite[0]	Boolean	true	u
Ressource[7]/Affichage[2]/AfficherSalleLibelleLong[0]	Boolean	true	u
Ressource[7]/Affichage[2]/NombreGenresEditable[0]	Cardinal	10	u
Ressource[7]/Affichage[2]/PositionGenreEditable[0]	Cardinal	1	u
Ressource[7]/Affichage[2]/Genre[9]	Categorie		P
Ressource[7]/Affichage[2]/Genre[9]/Position[0]	Cardinal	1	P
Ressource[7]/Affichage[2]/Genre[9]/NumeroGenre[0]	Cardinal	9	P
Ressource[7]/Affichage[2]/Genre[0]	Categorie		u
Ressource[7]/Affichage[2]/Genre[0]/Position[0]	Cardinal	2	P
Ressource[7]/Affichage[2]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[7]/Affichage[2]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[2]/Genre[1]	Categorie		P
Ressource[7]/Affichage[2]/Genre[1]/Position[0]	Cardinal	3	P
Ressource[7]/Affichage[2]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[7]/Affichage[2]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[2]/Genre[2]	Categorie		P
Ressource[7]/Affichage[2]/Genre[2]/Position[0]	Cardinal	4	P
Ressource[7]/Affichage[2]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[7]/Affichage[2]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[2]/Genre[16]	Categorie		u
Ressource[7]/Affichage[2]/Genre[16]/Position[0]	Cardinal	5	P
Ressource[7]/Affichage[2]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[7]/Affichage[2]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[2]/Genre[3]	Categorie		P
Ressource[7]/Affichage[2]/Genre[3]/Position[0]	Cardinal	6	P
Ressource[7]/Affichage[2]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[7]/Affichage[2]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[2]/Genre[10]	Categorie		u
Ressource[7]/Affichage[2]/Genre[10]/Position[0]	Cardinal	7	P
Ressource[7]/Affichage[2]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[7]/Affichage[2]/Genre[4]	Categorie		P
Ressource[7]/Affichage[2]/Genre[4]/Position[0]	Cardinal	8	P
Ressource[7]/Affichage[2]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[7]/Affichage[2]/Genre[5]	Categorie		P
Ressource[7]/Affichage[2]/Genre[5]/Position[0]	Cardinal	9	P
Ressource[7]/Affichage[2]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[7]/Affichage[2]/Genre[6]	Categorie		P
Ressource[7]/Affichage[2]/Genre[6]/Position[0]	Cardinal	10	P
Ressource[7]/Affichage[2]/Genre[6]/NumeroGenre[0]	Cardinal	6	P
Ressource[7]/Affichage[2]/Genre[7]	Categorie		P
Ressource[7]/Affichage[2]/Genre[7]/Position[0]	Cardinal	11	P
Ressource[7]/Affichage[2]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[7]/Affichage[2]/Genre[11]	Categorie		u
Ressource[7]/Affichage[2]/Genre[11]/Position[0]	Cardinal	12	P
Ressource[7]/Affichage[2]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
Ressource[7]/Affichage[3]	Categorie		P
Ressource[7]/Affichage[3]/NumeroAffichage[0]	Cardinal	3	P
Ressource[7]/Affichage[3]/NombreGenresEditable[0]	Cardinal	9	u
Ressource[7]/Affichage[3]/PositionGenreEditable[0]	Cardinal	0	u
Ressource[7]/Affichage[3]/Genre[0]	Categorie		u
Ressource[7]/Affichage[3]/Genre[0]/Position[0]	Cardinal	1	P
Ressource[7]/Affichage[3]/Genre[0]/NumeroGenre[0]	Cardinal	0	P
Ressource[7]/Affichage[3]/Genre[0]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[3]/Genre[1]	Categorie		P
Ressource[7]/Affichage[3]/Genre[1]/Position[0]	Cardinal	2	P
Ressource[7]/Affichage[3]/Genre[1]/NumeroGenre[0]	Cardinal	1	P
Ressource[7]/Affichage[3]/Genre[1]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[3]/Genre[2]	Categorie		P
Ressource[7]/Affichage[3]/Genre[2]/Position[0]	Cardinal	3	P
Ressource[7]/Affichage[3]/Genre[2]/NumeroGenre[0]	Cardinal	2	P
Ressource[7]/Affichage[3]/Genre[2]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[3]/Genre[16]	Categorie		u
Ressource[7]/Affichage[3]/Genre[16]/Position[0]	Cardinal	4	P
Ressource[7]/Affichage[3]/Genre[16]/NumeroGenre[0]	Cardinal	16	P
Ressource[7]/Affichage[3]/Genre[16]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[3]/Genre[3]	Categorie		P
Ressource[7]/Affichage[3]/Genre[3]/Position[0]	Cardinal	5	P
Ressource[7]/Affichage[3]/Genre[3]/NumeroGenre[0]	Cardinal	3	P
Ressource[7]/Affichage[3]/Genre[3]/ParametreAffichage[0]	EnsembleCardinal	[4]	P
Ressource[7]/Affichage[3]/Genre[4]	Categorie		u
Ressource[7]/Affichage[3]/Genre[4]/Position[0]	Cardinal	6	P
Ressource[7]/Affichage[3]/Genre[4]/NumeroGenre[0]	Cardinal	4	P
Ressource[7]/Affichage[3]/Genre[5]	Categorie		u
Ressource[7]/Affichage[3]/Genre[5]/Position[0]	Cardinal	7	P
Ressource[7]/Affichage[3]/Genre[5]/NumeroGenre[0]	Cardinal	5	P
Ressource[7]/Affichage[3]/Genre[10]	Categorie		u
Ressource[7]/Affichage[3]/Genre[10]/Position[0]	Cardinal	8	P
Ressource[7]/Affichage[3]/Genre[10]/NumeroGenre[0]	Cardinal	10	P
Ressource[7]/Affichage[3]/Genre[7]	Categorie		u
Ressource[7]/Affichage[3]/Genre[7]/Position[0]	Cardinal	9	P
Ressource[7]/Affichage[3]/Genre[7]/NumeroGenre[0]	Cardinal	7	P
Ressource[7]/Affichage[3]/Genre[11]	Categorie		u
Ressource[7]/Affichage[3]/Genre[11]/Position[0]	Cardinal	10	P
Ressource[7]/Affichage[3]/Genre[11]/NumeroGenre[0]	Cardinal	11	P
OngletGeneral[0]	Categorie		P
OngletGeneral[0]/AvecRecherche[0]	Boolean	false	P
OngletGeneral[0]/NumeroGenreRessource[0]	Cardinal	0	P
OngletGeneral[1]	Categorie		P
OngletGeneral[1]/AvecRecherche[0]	Boolean	false	P
OngletGeneral[1]/NumeroGenreRessource[0]	Cardinal	0	P
OngletGeneral[2]	Categorie		P
OngletGeneral[2]/AvecRecherche[0]	Boolean	true	P
OngletGeneral[2]/NumeroGenreRessource[0]	Cardinal	0	P
OngletGeneral[3]	Categorie		P
OngletGeneral[3]/AvecRecherche[0]	Boolean	true	P
OngletGeneral[3]/NumeroGenreRessource[0]	Cardinal	1	P
OngletGeneral[4]	Categorie		P
OngletGeneral[4]/AvecRecherche[0]	Boolean	true	P
OngletGeneral[4]/NumeroGenreRessource[0]	Cardinal	2	P
OngletGeneral[5]	Categorie		P
OngletGeneral[5]/AvecRecherche[0]	Boolean	true	P
OngletGeneral[5]/NumeroGenreRessource[0]	Cardinal	3	P
OngletGeneral[21]	Categorie		P
OngletGeneral[21]/AvecRecherche[0]	Boolean	true	P
OngletGeneral[21]/NumeroGenreRessource[0]	Cardinal	7	P
)ARBRE";

}  // namespace ks::publication_stockee_test

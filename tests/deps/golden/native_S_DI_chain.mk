#UPDATE#
src/d0/s000.o:	cfg.h leaf.h common/d1.h l1/h069.h l2/h068.h h071.h \
		h075.h h080.h l3/h076.h l3/h090.h common/d5.h l3/h093.h \
		asm/a19.h common/d6.h common/d7.h l3/h005.h l3/h016.h \
		l2/h070.h l3/h051.h l3/h001.h common/d4.h l1/h034.h l2/h090.h \
		h091.h l3/h057.h l3/h042.h h093.h h096.h h098.h l3/h056.h \
		l3/h085.h common/d0.h l3/h031.h l3/h025.h l1/h021.h h026.h \
		l2/h093.h h028.h l2/h091.h l2/h001.h l3/h029.h l3/h046.h \
		common/d3.h l2/h032.h l3/h066.h h035.h l3/h052.h l0/h032.h \
		l1/h093.h l3/h050.h l2/h052.h l3/h030.h l3/h038.h asm/a12.h \
		l2/h027.h h032.h l0/h039.h l1/h088.h l3/h020.h l2/h047.h \
		l3/h041.h h052.h cost$$1.h x\#y.h l3/h000.h Mixed.H
src/d0/s001.o:	cfg.h leaf.h common/d1.h l0/h022.h l1/h046.h l2/h084.h \
		h088.h l3/h068.h l3/h055.h l1/h035.h h039.h l2/h069.h \
		l3/h092.h l3/h066.h common/d0.h h040.h h044.h l2/h086.h \
		l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h l1/h057.h \
		h060.h l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h \
		common/d7.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h common/d5.h l2/h001.h l3/h029.h l3/h046.h \
		common/d3.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h l3/h052.h \
		l2/h064.h h069.h l3/h065.h l1/h055.h h057.h l2/h040.h \
		l3/h000.h l3/h060.h l0/h056.h l2/h088.h h059.h l1/h048.h \
		l3/h076.h l2/h067.h l3/h009.h l1/h093.h l3/h050.h l2/h052.h \
		l3/h030.h l3/h038.h asm/a12.h l1/h045.h l2/h028.h h030.h \
		h032.h h035.h l3/h090.h l3/h028.h asm/a01.h l3/h095.h h048.h \
		common/d2.h l1/h026.h l2/h093.h h096.h h098.h l3/h056.h \
		l3/h016.h common/d4.h l3/h085.h l3/h031.h h028.h l2/h091.h \
		l3/h057.h l3/h042.h l1/h094.h h097.h l2/h026.h h029.h \
		l3/h059.h h031.h h033.h l3/h019.h l3/h027.h l3/h014.h \
		l2/h079.h l1/h017.h h020.h l2/h090.h h091.h h093.h h021.h \
		h026.h l2/h032.h asm/a07.h asm/a06.h link.h
src/d0/s002.o:	cfg.h leaf.h common/d1.h l0/h029.h l1/h036.h l2/h056.h \
		h060.h l3/h024.h h062.h h067.h l3/h009.h common/d7.h \
		l3/h046.h h063.h h064.h h069.h l3/h092.h l3/h066.h \
		common/d0.h l3/h065.h h068.h h071.h h075.h h080.h l3/h076.h \
		l3/h090.h common/d5.h l3/h093.h asm/a19.h common/d6.h \
		l3/h005.h l3/h016.h l3/h087.h l2/h006.h l3/h021.h l1/h031.h \
		h033.h l2/h089.h l3/h055.h l1/h035.h h039.h l2/h069.h h040.h \
		h044.h l2/h086.h l3/h096.h l3/h070.h l3/h048.h l2/h010.h \
		l3/h075.h l1/h057.h l2/h009.h l3/h045.h l2/h055.h l3/h061.h \
		asm/a16.h l3/h044.h l3/h078.h l2/h001.h l3/h029.h common/d3.h \
		l3/h088.h asm/a11.h l2/h053.h l3/h043.h l3/h080.h h032.h \
		l2/h027.h l3/h052.h h035.h l3/h086.h l1/h034.h l2/h090.h \
		h091.h l3/h057.h l3/h042.h h093.h h096.h h098.h l3/h056.h \
		common/d4.h l3/h085.h l3/h031.h l3/h025.h l0/h012.h l1/h073.h \
		h078.h l2/h074.h h076.h h079.h l3/h033.h l3/h000.h l2/h092.h \
		l3/h072.h l2/h018.h l3/h020.h l3/h098.h l1/h088.h l2/h047.h \
		l3/h041.h asm/a12.h h052.h l3/h030.h l3/h038.h l1/h068.h \
		l2/h091.h l2/h008.h l3/h032.h
src/d0/s003.o:	cfg.h leaf.h common/d1.h l1/h056.h h057.h h060.h \
		l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h \
		common/d7.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h common/d5.h l2/h001.h l3/h029.h l3/h046.h \
		common/d3.h h059.h l2/h028.h h030.h h032.h l3/h066.h \
		common/d0.h h035.h l3/h090.h l3/h052.h l3/h028.h asm/a01.h \
		l3/h095.h l2/h015.h l3/h008.h l3/h041.h asm/a12.h l0/h021.h \
		h026.h l2/h035.h l2/h045.h l3/h033.h l1/h035.h h039.h \
		l2/h069.h l3/h092.h h040.h h044.h l2/h086.h l3/h096.h \
		l3/h070.h l3/h048.h l2/h010.h l3/h075.h l1/h057.h l3/h088.h \
		asm/a11.h l2/h053.h l3/h043.h l3/h012.h l1/h032.h l2/h027.h \
		l3/h086.h l1/h016.h h021.h l2/h093.h h096.h h098.h l3/h056.h \
		l3/h016.h common/d4.h l3/h085.h l3/h031.h h028.h l2/h091.h \
		l3/h057.h l3/h042.h l2/h032.h l1/h062.h l0/h051.h l1/h033.h \
		l2/h089.h l3/h055.h l3/h080.h l1/h055.h l2/h040.h l3/h000.h \
		l3/h060.h l1/h077.h l3/h005.h asm/a05.h s003.c
src/d0/s004.o:	l0/h001.h h003.h l2/h010.h l3/h075.h l1/h057.h h060.h \
		l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h \
		common/d7.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h common/d5.h l2/h001.h l3/h029.h cfg.h leaf.h \
		common/d1.h l3/h046.h common/d3.h l3/h088.h asm/a11.h \
		common/d0.h l1/h023.h l2/h072.h h076.h h079.h l3/h090.h \
		l3/h096.h h078.h l3/h024.h l3/h033.h l1/h035.h h039.h \
		l2/h069.h l3/h092.h l3/h066.h h040.h h044.h l2/h086.h \
		l3/h070.h l3/h048.h l2/h053.h l3/h043.h l3/h052.h l2/h057.h \
		h058.h l3/h086.h h063.h h064.h h069.h l3/h065.h h068.h h071.h \
		h075.h h080.h l3/h076.h l3/h005.h l3/h016.h l3/h015.h \
		l1/h068.h l2/h091.h l3/h057.h l3/h042.h l2/h008.h l3/h000.h \
		l3/h032.h common/d4.h
src/d0/s005.o:	cfg.h leaf.h common/d1.h l0/h098.h l1/h049.h l3/h010.h \
		l1/h015.h l3/h044.h l3/h032.h l2/h095.h l3/h038.h h097.h \
		h099.h l3/h045.h l3/h080.h common/d0.h l3/h013.h common/d5.h \
		asm/a05.h common/d7.h l1/h017.h h020.h l2/h090.h h091.h \
		l3/h057.h l3/h042.h h093.h h096.h h098.h l3/h056.h l3/h016.h \
		common/d4.h l3/h085.h l3/h031.h h021.h h026.h l2/h093.h \
		h028.h l2/h091.h l2/h001.h l3/h029.h l3/h046.h common/d3.h \
		l2/h032.h l3/h066.h h035.h l3/h090.h l3/h052.h asm/a07.h \
		l2/h088.h l3/h068.h l3/h055.h l1/h035.h h039.h l2/h069.h \
		l3/h092.h h040.h h044.h l2/h086.h l3/h096.h l3/h070.h \
		l3/h048.h l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h \
		l3/h093.h asm/a19.h common/d6.h l2/h055.h l3/h061.h asm/a16.h \
		h062.h l3/h078.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		asm/a06.h asm/a10.h l1/h006.h l2/h021.h l3/h065.h h024.h \
		l3/h002.h l2/h041.h h046.h l3/h026.h l3/h033.h l3/h077.h \
		asm/a18.h l1/h092.h l2/h002.h l3/h012.h h004.h h005.h \
		l3/h095.h l3/h022.h l3/h083.h asm/a15.h common/d2.h l2/h012.h \
		h017.h l3/h020.h l3/h054.h l0/h004.h l1/h093.h l3/h050.h \
		l2/h052.h l3/h030.h asm/a12.h l1/h081.h l2/h085.h l3/h005.h \
		l3/h089.h l2/h051.h l3/h071.h l3/h006.h l0/h073.h l1/h056.h \
		h057.h h059.h l2/h028.h h030.h h032.h l3/h028.h asm/a01.h \
		l2/h015.h l3/h008.h l3/h041.h l1/h000.h h002.h h007.h h010.h \
		l2/h076.h h079.h h078.h l3/h024.h l2/h075.h h080.h l3/h076.h \
		h009.h l2/h049.h h051.h h012.h l2/h020.h l3/h037.h l1/h050.h \
		l2/h043.h l3/h009.h l1/h052.h h054.h l1/h053.h l2/h066.h \
		h069.h l2/h064.h l1/h054.h
src/d0/s006.o:	cfg.h leaf.h common/d1.h l0/h098.h l1/h049.h l3/h010.h \
		l1/h015.h l3/h044.h l3/h032.h l2/h095.h l3/h038.h h097.h \
		h099.h l3/h045.h l3/h080.h common/d0.h l3/h013.h common/d5.h \
		asm/a05.h common/d7.h l1/h017.h h020.h l2/h090.h h091.h \
		l3/h057.h l3/h042.h h093.h h096.h h098.h l3/h056.h l3/h016.h \
		common/d4.h l3/h085.h l3/h031.h h021.h h026.h l2/h093.h \
		h028.h l2/h091.h l2/h001.h l3/h029.h l3/h046.h common/d3.h \
		l2/h032.h l3/h066.h h035.h l3/h090.h l3/h052.h asm/a07.h \
		l2/h088.h l3/h068.h l3/h055.h l1/h035.h h039.h l2/h069.h \
		l3/h092.h h040.h h044.h l2/h086.h l3/h096.h l3/h070.h \
		l3/h048.h l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h \
		l3/h093.h asm/a19.h common/d6.h l2/h055.h l3/h061.h asm/a16.h \
		h062.h l3/h078.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		asm/a06.h asm/a10.h l0/h056.h h059.h l1/h048.h l3/h076.h \
		l2/h067.h l3/h009.h l1/h093.h l3/h050.h l2/h052.h l3/h030.h \
		asm/a12.h l1/h045.h l2/h028.h h030.h h032.h l3/h028.h \
		asm/a01.h l3/h095.h h048.h common/d2.h l1/h023.h l2/h072.h \
		h076.h h079.h h078.h l3/h024.h l3/h033.h l2/h057.h h058.h \
		l3/h086.h h063.h h064.h h069.h l3/h065.h h068.h h071.h h075.h \
		h080.h l3/h005.h l3/h015.h l1/h014.h l2/h073.h h074.h \
		l3/h000.h l3/h011.h l2/h036.h l3/h040.h l1/h094.h l2/h026.h \
		h029.h l3/h059.h h031.h h033.h l3/h019.h l3/h027.h l3/h014.h \
		l2/h079.h cost$$1.h x\#y.h Mixed.H
src/d0/s007.o:	cfg.h leaf.h common/d1.h l0/h064.h h068.h l1/h084.h \
		l2/h027.h l3/h052.h h032.h l3/h066.h common/d0.h h035.h \
		l3/h090.h common/d5.h l2/h085.h l3/h005.h l3/h089.h \
		common/d2.h common/d3.h l1/h032.h l3/h086.h l1/h033.h \
		l3/h092.h l2/h089.h l3/h055.h l1/h035.h h039.h l2/h069.h \
		h040.h h044.h l2/h086.h l3/h096.h l3/h070.h l3/h048.h \
		l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h \
		l3/h093.h asm/a19.h common/d6.h common/d7.h l2/h055.h \
		l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h l2/h001.h \
		l3/h029.h l3/h046.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		l3/h080.h l1/h078.h l2/h074.h h076.h h079.h h078.h l3/h024.h \
		l3/h033.h l3/h000.h l2/h092.h l3/h072.h l1/h051.h l2/h006.h \
		l3/h021.h l3/h076.h l2/h004.h h005.h l3/h095.h l3/h022.h \
		l3/h083.h l1/h088.h l3/h020.h l2/h047.h l3/h041.h asm/a12.h \
		h052.h l3/h030.h l3/h038.h l0/h052.h h054.h l1/h099.h \
		l2/h082.h l3/h012.h l3/h050.h l1/h083.h l3/h060.h l2/h057.h \
		h058.h h063.h h064.h h069.h l3/h065.h h071.h h075.h h080.h \
		l3/h016.h l3/h015.h l1/h031.h h033.h link.h
src/d0/s008.o:	cfg.h leaf.h common/d1.h l1/h011.h l2/h039.h l3/h006.h \
		common/d3.h l3/h048.h common/d0.h h013.h h016.h h021.h h026.h \
		l2/h093.h h096.h h098.h l3/h056.h l3/h016.h common/d4.h \
		common/d5.h l3/h085.h l3/h031.h h028.h l2/h091.h l3/h057.h \
		l3/h042.h l2/h001.h l3/h029.h l3/h046.h l2/h032.h l3/h066.h \
		h035.h l3/h090.h l3/h052.h l3/h009.h common/d7.h l1/h087.h \
		l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h l3/h093.h \
		asm/a19.h common/d6.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h \
		h062.h l3/h078.h l2/h030.h h032.h l3/h028.h asm/a01.h \
		l0/h087.h l1/h036.h l2/h056.h l3/h024.h h067.h h063.h h064.h \
		h069.h l3/h092.h l3/h065.h h068.h h071.h h075.h h080.h \
		l3/h076.h l3/h005.h l3/h087.h l2/h006.h l3/h021.h h089.h \
		l1/h059.h l2/h028.h h030.h l3/h095.h l2/h015.h l3/h008.h \
		l3/h041.h asm/a12.h l1/h091.h h094.h h097.h l2/h026.h h029.h \
		l3/h059.h h031.h h033.h l3/h019.h l3/h027.h l3/h014.h \
		l2/h079.h l3/h096.h l2/h034.h l3/h040.h h039.h asm/a06.h \
		l0/h024.h l1/h075.h l2/h058.h l3/h086.h h079.h h085.h \
		l3/h049.h l2/h007.h l3/h025.h l2/h048.h h049.h l3/h055.h \
		l1/h035.h l2/h069.h h040.h h044.h l2/h086.h l3/h070.h \
		l2/h010.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h h051.h \
		l3/h071.h l3/h026.h l2/h057.h h058.h l3/h015.h common/d2.h \
		l1/h085.h
src/d1/s009.o:	cfg.h l0/h095.h l2/h010.h l3/h075.h l1/h057.h h060.h \
		l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h \
		common/d7.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h common/d5.h l2/h001.h l3/h029.h l3/h046.h \
		common/d3.h l3/h088.h asm/a11.h common/d0.h common/d1.h \
		l2/h037.h l3/h028.h common/d2.h asm/a18.h l0/h006.h h010.h \
		h011.h l1/h006.h l2/h021.h l3/h065.h h024.h l3/h070.h \
		l3/h002.h l2/h041.h h046.h l3/h026.h l3/h033.h l1/h035.h \
		h039.h l2/h069.h l3/h092.h l3/h066.h h040.h h044.h l2/h086.h \
		l3/h096.h l3/h048.h l2/h053.h l3/h043.h asm/a10.h l3/h077.h \
		h016.h l2/h081.h h086.h l3/h080.h l2/h091.h l3/h057.h \
		l3/h042.h l2/h002.h l3/h012.h h004.h h005.h l3/h095.h \
		l3/h022.h l3/h083.h asm/a15.h common/d4.h l0/h065.h l2/h085.h \
		l3/h005.h l3/h089.h l1/h039.h l1/h012.h l2/h020.h l3/h020.h \
		h021.h h017.h h020.h l2/h090.h h091.h h093.h h096.h h098.h \
		l3/h056.h l3/h016.h l3/h085.h l3/h031.h h026.h l2/h093.h \
		h028.h l2/h032.h h035.h l3/h090.h l3/h052.h asm/a07.h \
		l2/h088.h l3/h068.h l3/h055.h asm/a06.h l1/h095.h asm/a12.h \
		s009.c
src/d1/s010.o:	cfg.h l0/h061.h h063.h h065.h l2/h085.h l3/h005.h \
		l3/h089.h common/d2.h common/d3.h l1/h039.h l2/h069.h \
		l3/h092.h l3/h066.h common/d0.h common/d1.h h040.h h044.h \
		l2/h086.h l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h \
		l1/h057.h h060.h l2/h009.h l3/h045.h l3/h093.h asm/a19.h \
		common/d6.h common/d7.h l2/h055.h l3/h061.h asm/a16.h \
		l3/h044.h h062.h l3/h078.h common/d5.h l2/h001.h l3/h029.h \
		l3/h046.h l3/h088.h asm/a11.h common/d4.h l2/h052.h l3/h030.h \
		l3/h038.h asm/a12.h l0/h043.h h048.h l2/h008.h l3/h000.h \
		l3/h032.h l1/h040.h l2/h030.h h032.h h035.h l3/h090.h \
		l3/h052.h l3/h028.h asm/a01.h l1/h035.h h039.h l2/h053.h \
		l3/h043.h l0/h037.h h038.h h042.h l1/h041.h l2/h060.h \
		l3/h024.h h067.h l3/h009.h h064.h h069.h l3/h065.h h068.h \
		h071.h h075.h h080.h l3/h076.h l3/h016.h l3/h086.h l1/h033.h \
		l2/h089.h l3/h055.h l3/h080.h l1/h010.h l2/h076.h h079.h \
		h078.h l3/h033.h l2/h075.h l0/h041.h l2/h097.h h099.h \
		l3/h013.h asm/a05.h h045.h l1/h025.h l2/h065.h l3/h091.h \
		l3/h062.h l2/h079.h h050.h l2/h027.h asm/a13.h
src/d1/s011.o:	cfg.h l1/h032.h l2/h027.h l3/h052.h h032.h l3/h066.h \
		common/d0.h common/d1.h h035.h l3/h090.h common/d5.h \
		l3/h086.h common/d3.h l1/h005.h h009.h l2/h049.h l3/h055.h \
		l1/h035.h h039.h l2/h069.h l3/h092.h h040.h h044.h l2/h086.h \
		l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h l1/h057.h \
		h060.h l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h \
		common/d7.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h l2/h001.h l3/h029.h l3/h046.h l3/h088.h asm/a11.h \
		l2/h053.h l3/h043.h h051.h l3/h071.h common/d4.h l3/h006.h \
		h012.h l2/h020.h l3/h020.h h021.h l3/h065.h h024.h l3/h002.h \
		h017.h h020.h l2/h090.h h091.h l3/h057.h l3/h042.h h093.h \
		h096.h h098.h l3/h056.h l3/h016.h l3/h085.h l3/h031.h h026.h \
		l2/h093.h h028.h l2/h091.h l2/h032.h asm/a07.h l2/h088.h \
		l3/h068.h asm/a06.h asm/a15.h common/d2.h l2/h007.h l3/h087.h \
		l3/h025.h asm/a12.h l1/h033.h l2/h089.h l3/h080.h l0/h074.h \
		h075.h l1/h021.h l1/h001.h h006.h l2/h021.h l2/h041.h h046.h \
		l3/h026.h l3/h033.h asm/a10.h l3/h077.h asm/a18.h l2/h051.h \
		h078.h h079.h h080.h l1/h082.h h084.h l2/h085.h l3/h005.h \
		l3/h089.h l2/h054.h l3/h037.h h081.h h086.h l1/h006.h h088.h \
		l1/h069.h l2/h068.h h071.h l3/h076.h l2/h070.h l3/h051.h \
		l3/h001.h l2/h018.h l3/h098.h asm/a13.h l1/h013.h h016.h \
		l3/h009.h l1/h002.h h007.h h010.h l2/h076.h l3/h024.h \
		l2/h075.h l1/h039.h asm/a04.h
src/d1/s012.o:	cfg.h l0/h011.h l1/h006.h l2/h021.h l3/h065.h h024.h \
		l3/h070.h l3/h002.h common/d0.h common/d1.h common/d7.h \
		l2/h041.h h046.h l3/h026.h l3/h033.h l1/h035.h h039.h \
		l2/h069.h l3/h092.h l3/h066.h h040.h h044.h l2/h086.h \
		l3/h096.h l3/h048.h l2/h010.h l3/h075.h l1/h057.h h060.h \
		l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h l2/h055.h \
		l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h common/d5.h \
		l2/h001.h l3/h029.h l3/h046.h common/d3.h l3/h088.h asm/a11.h \
		l2/h053.h l3/h043.h asm/a10.h l3/h077.h asm/a18.h h016.h \
		l2/h081.h h086.h l3/h080.h l2/h091.h l3/h057.h l3/h042.h \
		l0/h060.h l1/h077.h l3/h005.h l2/h093.h h096.h h098.h \
		l3/h056.h l3/h016.h common/d4.h l3/h085.h l3/h031.h asm/a05.h \
		l2/h048.h h049.h l3/h055.h h051.h l3/h071.h l3/h006.h \
		l1/h021.h h026.h h028.h l2/h032.h h035.h l3/h090.h l3/h052.h \
		l0/h017.h l1/h003.h h008.h l2/h076.h h079.h h078.h l3/h024.h \
		asm/a06.h l2/h059.h l3/h022.h l1/h071.h l3/h038.h l2/h089.h \
		cost$$1.h x\#y.h l3/h000.h Mixed.H
src/d1/s013.o:	cfg.h l0/h063.h h065.h l2/h085.h l3/h005.h l3/h089.h \
		common/d2.h common/d3.h l1/h039.h l2/h069.h l3/h092.h \
		l3/h066.h common/d0.h common/d1.h h040.h h044.h l2/h086.h \
		l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h l1/h057.h \
		h060.h l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h \
		common/d7.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h common/d5.h l2/h001.h l3/h029.h l3/h046.h l3/h088.h \
		asm/a11.h common/d4.h l0/h013.h l2/h014.h l3/h031.h l3/h072.h \
		asm/a03.h l1/h003.h h008.h l2/h076.h h079.h l3/h090.h h078.h \
		l3/h024.h l3/h033.h l1/h035.h h039.h l2/h053.h l3/h043.h \
		asm/a06.h l0/h003.h l1/h023.h l2/h072.h h076.h l3/h052.h \
		l2/h057.h h058.h l3/h086.h h063.h h064.h h069.h l3/h065.h \
		h068.h h071.h h075.h h080.h l3/h076.h l3/h016.h l3/h015.h \
		l0/h017.h l2/h059.h l3/h022.h l0/h016.h l2/h081.h h086.h \
		l3/h080.h l2/h091.h l3/h057.h l3/h042.h link.h
src/d1/s014.o:	cfg.h l0/h067.h l1/h032.h l2/h027.h l3/h052.h h032.h \
		l3/h066.h common/d0.h common/d1.h h035.h l3/h090.h \
		common/d5.h l3/h086.h common/d3.h l1/h070.h h075.h l2/h058.h \
		h063.h h064.h h069.h l3/h092.h l3/h065.h h068.h h071.h h080.h \
		l3/h076.h l3/h093.h asm/a19.h common/d6.h common/d7.h \
		l3/h005.h l3/h016.h h079.h h085.h l2/h034.h l3/h040.h h039.h \
		l3/h006.h l3/h048.h l3/h049.h l2/h007.h l3/h087.h l3/h025.h \
		asm/a12.h l2/h048.h h049.h l3/h055.h l1/h035.h l2/h069.h \
		h040.h h044.h l2/h086.h l3/h096.h l3/h070.h l2/h010.h \
		l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h l2/h055.h \
		l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h l2/h001.h \
		l3/h029.h l3/h046.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		h051.h l3/h071.h common/d4.h l3/h026.h l1/h009.h l2/h049.h \
		h012.h l2/h020.h l3/h020.h h021.h h024.h l3/h002.h h017.h \
		h020.h l2/h090.h h091.h l3/h057.h l3/h042.h h093.h h096.h \
		h098.h l3/h056.h l3/h085.h l3/h031.h h026.h l2/h093.h h028.h \
		l2/h091.h l2/h032.h asm/a07.h l2/h088.h l3/h068.h asm/a06.h \
		asm/a15.h common/d2.h l0/h041.h l2/h097.h h099.h l3/h080.h \
		l3/h013.h asm/a05.h h045.h l1/h025.h l2/h065.h l3/h091.h \
		l3/h062.h l2/h079.h h050.h l2/h076.h h078.h l3/h024.h \
		l3/h033.h l0/h091.h l1/h069.h l2/h068.h l2/h070.h l3/h051.h \
		l3/h001.h l2/h018.h l3/h098.h asm/a13.h l1/h013.h h016.h \
		l3/h009.h l1/h020.h
src/d1/s015.o:	cfg.h l0/h039.h l1/h088.h l3/h020.h l2/h047.h l3/h041.h \
		common/d1.h asm/a12.h common/d5.h h052.h l3/h030.h l3/h038.h \
		l1/h093.h l3/h050.h l2/h052.h l0/h049.h l1/h029.h h031.h \
		h033.h l3/h092.h l2/h089.h l3/h055.h l1/h035.h h039.h \
		l2/h069.h l3/h066.h common/d0.h h040.h h044.h l2/h086.h \
		l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h l1/h057.h \
		h060.h l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h \
		common/d7.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h l2/h001.h l3/h029.h l3/h046.h common/d3.h l3/h088.h \
		asm/a11.h l2/h053.h l3/h043.h l3/h080.h h032.h l2/h027.h \
		l3/h052.h h035.h l3/h090.h l3/h086.h l2/h077.h h080.h \
		l3/h076.h l3/h051.h common/d2.h l1/h082.h h084.h l2/h085.h \
		l3/h005.h l3/h089.h l1/h067.h l2/h068.h h071.h h075.h \
		l3/h016.h l3/h008.h asm/a14.h l0/h096.h l1/h069.h l2/h070.h \
		l3/h001.h common/d4.h l2/h018.h l3/h098.h asm/a13.h l0/h058.h \
		l2/h003.h h004.h h005.h l3/h095.h l3/h022.h l3/h083.h h006.h \
		l3/h021.h l1/h077.h l2/h093.h h096.h h098.h l3/h056.h \
		l3/h085.h l3/h031.h asm/a05.h l2/h048.h h049.h h051.h \
		l3/h071.h l3/h006.h l3/h026.h asm/a04.h s015.c
src/d1/s016.o:	cfg.h l1/h017.h h020.h l2/h090.h h091.h l3/h057.h \
		common/d5.h l3/h042.h h093.h h096.h h098.h l3/h056.h \
		l3/h016.h common/d4.h l3/h085.h common/d0.h common/d1.h \
		l3/h031.h h021.h h026.h l2/h093.h h028.h l2/h091.h l2/h001.h \
		l3/h029.h l3/h046.h common/d3.h l2/h032.h l3/h066.h h035.h \
		l3/h090.h l3/h052.h asm/a07.h l2/h088.h l3/h068.h l3/h055.h \
		l1/h035.h h039.h l2/h069.h l3/h092.h h040.h h044.h l2/h086.h \
		l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h l1/h057.h \
		h060.h l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h \
		common/d7.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h asm/a06.h \
		l1/h095.h l3/h005.h l0/h015.h l1/h037.h h038.h l2/h030.h \
		h032.h l3/h028.h asm/a01.h h043.h h048.h l3/h076.h l2/h067.h \
		l3/h009.h asm/a03.h l1/h039.h l1/h047.h l2/h040.h l3/h000.h \
		l3/h060.h l3/h081.h l0/h068.h l1/h084.h l2/h027.h l2/h085.h \
		l3/h089.h common/d2.h l1/h032.h l3/h086.h asm/a12.h
src/d1/s017.o:	cfg.h l1/h025.h l2/h065.h l3/h091.h common/d6.h \
		common/d7.h l3/h062.h asm/a05.h l2/h079.h l3/h090.h \
		common/d5.h l3/h096.h common/d3.h common/d0.h common/d1.h \
		l0/h096.h l1/h069.h l2/h068.h h071.h h075.h h080.h l3/h076.h \
		l3/h093.h asm/a19.h l3/h005.h l3/h016.h l2/h070.h l3/h051.h \
		l3/h001.h common/d4.h l2/h018.h l3/h020.h l3/h098.h asm/a13.h \
		l1/h048.h l2/h067.h l3/h009.h l3/h046.h l1/h063.h l2/h096.h \
		h098.h l3/h056.h l3/h085.h h067.h l3/h008.h asm/a14.h \
		asm/a08.h l1/h010.h l2/h076.h h079.h h078.h l3/h024.h \
		l3/h033.h l1/h035.h h039.h l2/h069.h l3/h092.h l3/h066.h \
		h040.h h044.h l2/h086.h l3/h070.h l3/h048.h l2/h010.h \
		l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h l2/h055.h \
		l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h l2/h001.h \
		l3/h029.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h l2/h075.h
src/d2/s018.o:	cfg.h l1/h023.h l2/h072.h h076.h h079.h l3/h090.h \
		common/d5.h l3/h096.h common/d3.h h078.h l3/h024.h l3/h033.h \
		l1/h035.h h039.h l2/h069.h l3/h092.h l3/h066.h common/d0.h \
		common/d1.h h040.h h044.h l2/h086.h l3/h070.h l3/h048.h \
		l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h \
		l3/h093.h asm/a19.h common/d6.h common/d7.h l2/h055.h \
		l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h l2/h001.h \
		l3/h029.h l3/h046.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		l3/h052.h l2/h057.h h058.h l3/h086.h h063.h h064.h h069.h \
		l3/h065.h h068.h h071.h h075.h h080.h l3/h076.h l3/h005.h \
		l3/h016.h l3/h015.h l1/h016.h h021.h h026.h l2/h093.h h096.h \
		h098.h l3/h056.h common/d4.h l3/h085.h l3/h031.h h028.h \
		l2/h091.h l3/h057.h l3/h042.h l2/h032.h h035.h l1/h029.h \
		h031.h h033.h l2/h089.h l3/h055.h l3/h080.h h032.h l2/h027.h \
		l2/h077.h l3/h051.h common/d2.h l1/h088.h l3/h020.h l2/h047.h \
		l3/h041.h asm/a12.h h052.h l3/h030.h l3/h038.h l1/h013.h \
		h016.h l3/h009.h asm/a17.h cost$$1.h x\#y.h l3/h000.h Mixed.H
src/d2/s019.o:	cfg.h l1/h088.h l3/h020.h l2/h047.h l3/h041.h \
		common/d1.h asm/a12.h common/d5.h h052.h l3/h030.h l3/h038.h \
		l1/h034.h l2/h090.h h091.h l3/h057.h l3/h042.h h093.h h096.h \
		h098.h l3/h056.h l3/h016.h common/d4.h l3/h085.h common/d0.h \
		l3/h031.h l3/h025.h l1/h093.h l3/h050.h l2/h052.h l1/h018.h \
		l3/h093.h asm/a19.h common/d6.h common/d7.h h022.h l3/h007.h \
		l0/h068.h l1/h084.h l2/h027.h l3/h052.h h032.h l3/h066.h \
		h035.h l3/h090.h l2/h085.h l3/h005.h l3/h089.h common/d2.h \
		common/d3.h l1/h032.h l3/h086.h link.h
src/d2/s020.o:	cfg.h l1/h056.h h057.h h060.h l2/h009.h l3/h045.h \
		l3/h093.h asm/a19.h common/d6.h common/d7.h l2/h055.h \
		l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h common/d5.h \
		l2/h001.h l3/h029.h l3/h046.h common/d3.h h059.h l2/h028.h \
		h030.h h032.h l3/h066.h common/d0.h common/d1.h h035.h \
		l3/h090.h l3/h052.h l3/h028.h asm/a01.h l3/h095.h l2/h015.h \
		l3/h008.h l3/h041.h asm/a12.h l1/h068.h l2/h091.h l3/h057.h \
		l3/h042.h l2/h008.h l3/h000.h l3/h032.h common/d4.h l0/h061.h \
		h063.h h065.h l2/h085.h l3/h005.h l3/h089.h common/d2.h \
		l1/h039.h l2/h069.h l3/h092.h h040.h h044.h l2/h086.h \
		l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h l1/h057.h \
		l3/h088.h asm/a11.h l2/h052.h l3/h030.h l3/h038.h l0/h016.h \
		l2/h081.h h086.h l3/h080.h l1/h032.h l2/h027.h l3/h086.h
src/d2/s021.o:	cfg.h l0/h075.h l1/h021.h h026.h l2/h093.h h096.h \
		h098.h l3/h056.h l3/h016.h common/d4.h common/d5.h l3/h085.h \
		common/d0.h common/d1.h l3/h031.h h028.h l2/h091.h l3/h057.h \
		l3/h042.h l2/h001.h l3/h029.h l3/h046.h common/d3.h l2/h032.h \
		l3/h066.h h035.h l3/h090.h l3/h052.h l1/h001.h h006.h \
		l2/h021.h l3/h065.h h024.h l3/h070.h l3/h002.h common/d7.h \
		l2/h041.h h046.h l3/h026.h l3/h033.h l1/h035.h h039.h \
		l2/h069.h l3/h092.h h040.h h044.h l2/h086.h l3/h096.h \
		l3/h048.h l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h \
		l3/h045.h l3/h093.h asm/a19.h common/d6.h l2/h055.h l3/h061.h \
		asm/a16.h l3/h044.h h062.h l3/h078.h l3/h088.h asm/a11.h \
		l2/h053.h l3/h043.h asm/a10.h l3/h077.h asm/a18.h l2/h051.h \
		l3/h071.h l3/h006.h l0/h010.h h011.h l1/h006.h h016.h \
		l2/h081.h h086.h l3/h080.h l2/h002.h l3/h012.h h004.h h005.h \
		l3/h095.h l3/h022.h l3/h083.h asm/a15.h common/d2.h l0/h050.h \
		l2/h076.h h079.h h078.h l3/h024.h l2/h027.h h032.h l0/h051.h \
		l1/h033.h l2/h089.h l3/h055.h l1/h055.h h057.h l2/h040.h \
		l3/h000.h l3/h060.h l0/h033.h l1/h089.h l2/h072.h h076.h \
		l2/h083.h l3/h091.h l3/h051.h h036.h l1/h065.h l2/h007.h \
		l3/h087.h l3/h025.h asm/a12.h h067.h l2/h068.h h071.h h075.h \
		h080.h l3/h076.h l3/h005.h l3/h008.h asm/a14.h l2/h078.h \
		s021.c
src/d2/s022.o:	cfg.h l0/h008.h l2/h070.h l3/h051.h l3/h001.h \
		common/d5.h l1/h025.h l2/h065.h l3/h091.h common/d6.h \
		common/d7.h l3/h062.h asm/a05.h l2/h079.h l3/h090.h l3/h096.h \
		common/d3.h common/d0.h common/d1.h l1/h074.h l3/h077.h \
		asm/a18.h h079.h h080.h h085.h l2/h034.h l3/h040.h h039.h \
		l3/h006.h l3/h048.h l3/h049.h l2/h007.h l3/h087.h l3/h025.h \
		asm/a12.h asm/a19.h l2/h048.h h049.h l3/h055.h l1/h035.h \
		l2/h069.h l3/h092.h l3/h066.h h040.h h044.h l2/h086.h \
		l3/h070.h l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h \
		l3/h045.h l3/h093.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h \
		h062.h l3/h078.h l2/h001.h l3/h029.h l3/h046.h l3/h088.h \
		asm/a11.h l2/h053.h l3/h043.h h051.h l3/h071.h common/d4.h \
		l3/h026.h l1/h038.h l2/h030.h h032.h h035.h l3/h052.h \
		l3/h028.h asm/a01.h h043.h h048.h l3/h076.h l2/h067.h \
		l3/h009.h l1/h085.h
src/d2/s023.o:	cfg.h l1/h005.h h009.h l2/h049.h l3/h055.h l1/h035.h \
		h039.h l2/h069.h l3/h092.h l3/h066.h common/d0.h common/d1.h \
		h040.h h044.h l2/h086.h l3/h096.h l3/h070.h l3/h048.h \
		l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h \
		l3/h093.h asm/a19.h common/d6.h common/d7.h l2/h055.h \
		l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h common/d5.h \
		l2/h001.h l3/h029.h l3/h046.h common/d3.h l3/h088.h asm/a11.h \
		l2/h053.h l3/h043.h h051.h l3/h071.h common/d4.h l3/h006.h \
		h012.h l2/h020.h l3/h020.h h021.h l3/h065.h h024.h l3/h002.h \
		h017.h h020.h l2/h090.h h091.h l3/h057.h l3/h042.h h093.h \
		h096.h h098.h l3/h056.h l3/h016.h l3/h085.h l3/h031.h h026.h \
		l2/h093.h h028.h l2/h091.h l2/h032.h h035.h l3/h090.h \
		l3/h052.h asm/a07.h l2/h088.h l3/h068.h asm/a06.h asm/a15.h \
		common/d2.h l2/h007.h l3/h087.h l3/h025.h asm/a12.h l1/h095.h \
		l3/h005.h l0/h079.h h080.h l1/h082.h h084.h l2/h027.h h032.h \
		l2/h085.h l3/h089.h l2/h054.h l3/h037.h h081.h h086.h \
		l1/h006.h l2/h021.h l2/h041.h h046.h l3/h026.h l3/h033.h \
		asm/a10.h l3/h077.h asm/a18.h h088.h l1/h069.h l2/h068.h \
		h071.h h075.h l3/h076.h l2/h070.h l3/h051.h l3/h001.h \
		l2/h018.h l3/h098.h asm/a13.h l1/h013.h h016.h l3/h009.h \
		l1/h002.h h007.h h010.h l2/h076.h h079.h h078.h l3/h024.h \
		l2/h075.h l1/h001.h h006.h l2/h051.h l0/h019.h l1/h090.h \
		l2/h016.h h019.h h023.h l3/h004.h l3/h028.h h095.h l0/h036.h \
		l1/h065.h h067.h l3/h008.h asm/a14.h l2/h078.h
src/d2/s024.o:	cfg.h l1/h089.h l2/h072.h h076.h h079.h l3/h090.h \
		common/d5.h l3/h096.h common/d3.h h078.h l3/h024.h l3/h033.h \
		l1/h035.h h039.h l2/h069.h l3/h092.h l3/h066.h common/d0.h \
		common/d1.h h040.h h044.h l2/h086.h l3/h070.h l3/h048.h \
		l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h \
		l3/h093.h asm/a19.h common/d6.h common/d7.h l2/h055.h \
		l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h l2/h001.h \
		l3/h029.h l3/h046.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		l3/h052.h l2/h083.h l3/h091.h l3/h051.h l0/h090.h h094.h \
		l2/h068.h h071.h h075.h h080.h l3/h076.h l3/h005.h l3/h016.h \
		l1/h065.h l2/h007.h l3/h087.h l3/h025.h asm/a12.h h067.h \
		l3/h008.h asm/a14.h l2/h036.h l3/h031.h l3/h040.h l1/h012.h \
		l2/h020.h l3/h020.h h021.h l3/h065.h h024.h l3/h002.h h017.h \
		h020.h l2/h090.h h091.h l3/h057.h l3/h042.h h093.h h096.h \
		h098.h l3/h056.h common/d4.h l3/h085.h h026.h l2/h093.h \
		h028.h l2/h091.h l2/h032.h h035.h asm/a07.h l2/h088.h \
		l3/h068.h l3/h055.h asm/a06.h asm/a15.h common/d2.h l0/h049.h \
		l1/h029.h h031.h h033.h l2/h089.h l3/h080.h h032.h l2/h027.h \
		l3/h086.h l2/h077.h l1/h082.h h084.h l2/h085.h l3/h089.h \
		l1/h026.h asm/a17.h cost$$1.h x\#y.h l3/h000.h Mixed.H
src/d2/s025.o:	cfg.h l1/h019.h l2/h072.h h076.h h079.h l3/h090.h \
		common/d5.h l3/h096.h common/d3.h h078.h l3/h024.h l3/h033.h \
		l1/h035.h h039.h l2/h069.h l3/h092.h l3/h066.h common/d0.h \
		common/d1.h h040.h h044.h l2/h086.h l3/h070.h l3/h048.h \
		l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h \
		l3/h093.h asm/a19.h common/d6.h common/d7.h l2/h055.h \
		l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h l2/h001.h \
		l3/h029.h l3/h046.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		l3/h052.h l2/h006.h l3/h021.h l3/h076.h l0/h053.h h056.h \
		l2/h088.h l3/h068.h l3/h055.h h059.h l1/h048.h l2/h067.h \
		l3/h009.h l1/h093.h l3/h050.h l2/h052.h l3/h030.h l3/h038.h \
		asm/a12.h l1/h045.h l2/h028.h h030.h h032.h h035.h l3/h028.h \
		asm/a01.h l3/h095.h h048.h common/d2.h l1/h026.h l2/h093.h \
		h096.h h098.h l3/h056.h l3/h016.h common/d4.h l3/h085.h \
		l3/h031.h h028.h l2/h091.h l3/h057.h l3/h042.h l1/h036.h \
		l2/h056.h h067.h h063.h h064.h h069.h l3/h065.h h068.h h071.h \
		h075.h h080.h l3/h005.h l3/h087.h l1/h062.h link.h
src/d2/s026.o:	cfg.h l0/h091.h h096.h l1/h069.h l2/h068.h h071.h \
		h075.h h080.h l3/h076.h l3/h090.h common/d5.h l3/h093.h \
		asm/a19.h common/d6.h common/d7.h l3/h005.h l3/h016.h \
		l2/h070.h l3/h051.h l3/h001.h common/d4.h l2/h018.h l3/h020.h \
		l3/h098.h asm/a13.h common/d1.h l1/h013.h h016.h h021.h \
		h026.h l2/h093.h h098.h l3/h056.h l3/h085.h common/d0.h \
		l3/h031.h h028.h l2/h091.h l3/h057.h l3/h042.h l2/h001.h \
		l3/h029.h l3/h046.h common/d3.h l2/h032.h l3/h066.h h035.h \
		l3/h052.h l3/h009.h l1/h002.h h007.h h010.h l2/h076.h h079.h \
		l3/h096.h h078.h l3/h024.h l3/h033.h l1/h035.h h039.h \
		l2/h069.h l3/h092.h h040.h h044.h l2/h086.h l3/h070.h \
		l3/h048.h l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h \
		l3/h045.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h l2/h075.h \
		h009.h l2/h049.h l3/h055.h h051.h l3/h071.h l3/h006.h h012.h \
		l2/h020.h l3/h065.h h024.h l3/h002.h h017.h h020.h l2/h090.h \
		h091.h h093.h asm/a07.h l2/h088.h l3/h068.h asm/a06.h \
		asm/a15.h common/d2.h l3/h037.h l0/h052.h h054.h l1/h099.h \
		l2/h082.h l3/h012.h l3/h050.h l2/h027.h h032.h l1/h083.h \
		l3/h060.h l2/h057.h h058.h l3/h086.h h063.h h064.h h069.h \
		h068.h l3/h015.h l1/h031.h h033.h l2/h089.h l3/h080.h \
		l0/h075.h l1/h021.h l1/h001.h h006.h l2/h021.h l2/h041.h \
		h046.h l3/h026.h asm/a10.h l3/h077.h asm/a18.h l2/h051.h \
		l0/h005.h l2/h011.h h013.h h014.h l3/h072.h asm/a03.h \
		l3/h027.h
src/d3/s027.o:	cfg.h ../shared/rel.h rel2.h rel.h l0/h049.h l1/h029.h \
		h031.h h033.h l3/h092.h l2/h089.h l3/h055.h l1/h035.h h039.h \
		l2/h069.h l3/h066.h common/d0.h common/d1.h h040.h h044.h \
		l2/h086.h l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h \
		l1/h057.h h060.h l2/h009.h l3/h045.h l3/h093.h asm/a19.h \
		common/d6.h common/d7.h l2/h055.h l3/h061.h asm/a16.h \
		l3/h044.h h062.h l3/h078.h common/d5.h l2/h001.h l3/h029.h \
		l3/h046.h common/d3.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		l3/h080.h h032.h l2/h027.h l3/h052.h h035.h l3/h090.h \
		l3/h086.h l2/h077.h h080.h l3/h076.h l3/h051.h common/d2.h \
		l1/h082.h h084.h l2/h085.h l3/h005.h l3/h089.h l1/h003.h \
		h008.h l2/h076.h h079.h h078.h l3/h024.h l3/h033.h asm/a06.h \
		l1/h083.h l3/h060.h l2/h057.h h058.h h063.h h064.h h069.h \
		l3/h065.h h068.h h071.h h075.h l3/h016.h l3/h015.h l0/h026.h \
		h030.h l2/h035.h l2/h045.h l3/h012.h l1/h032.h l0/h048.h \
		l2/h008.h l3/h000.h l3/h032.h common/d4.h l1/h040.h asm/a09.h \
		s027.c
src/d3/s028.o:	cfg.h ../shared/rel.h rel2.h rel.h l1/h057.h h060.h \
		l2/h009.h l3/h045.h l3/h093.h asm/a19.h common/d6.h \
		common/d7.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h \
		l3/h078.h common/d5.h l2/h001.h l3/h029.h l3/h046.h \
		common/d3.h l0/h017.h l1/h003.h l2/h086.h l3/h096.h l3/h070.h \
		h008.h l2/h076.h h079.h l3/h090.h h078.h l3/h024.h l3/h033.h \
		l1/h035.h h039.h l2/h069.h l3/h092.h l3/h066.h common/d0.h \
		common/d1.h h040.h h044.h l3/h048.h l2/h010.h l3/h075.h \
		l3/h088.h asm/a11.h l2/h053.h l3/h043.h asm/a06.h l2/h059.h \
		l3/h022.h l3/h052.h l0/h038.h h042.h l1/h041.h l2/h060.h \
		h067.h l3/h009.h h063.h h064.h h069.h l3/h065.h h068.h h071.h \
		h075.h h080.h l3/h076.h l3/h005.h l3/h016.h l3/h086.h \
		l1/h033.h l2/h089.h l3/h055.h l3/h080.h l1/h010.h l2/h075.h \
		l1/h002.h h007.h h010.h h009.h l2/h049.h h051.h l3/h071.h \
		common/d4.h l3/h006.h h012.h l2/h020.h l3/h020.h h021.h \
		h024.h l3/h002.h h017.h h020.h l2/h090.h h091.h l3/h057.h \
		l3/h042.h h093.h h096.h h098.h l3/h056.h l3/h085.h l3/h031.h \
		h026.h l2/h093.h h028.h l2/h091.h l2/h032.h h035.h asm/a07.h \
		l2/h088.h l3/h068.h asm/a15.h common/d2.h l3/h037.h l1/h076.h \
		l3/h010.h l1/h015.h l3/h032.h l2/h043.h h046.h l3/h026.h \
		asm/a10.h
src/d3/s029.o:	cfg.h ../shared/rel.h rel2.h rel.h l1/h029.h h031.h \
		h033.h l3/h092.h l2/h089.h l3/h055.h l1/h035.h h039.h \
		l2/h069.h l3/h066.h common/d0.h common/d1.h h040.h h044.h \
		l2/h086.h l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h \
		l1/h057.h h060.h l2/h009.h l3/h045.h l3/h093.h asm/a19.h \
		common/d6.h common/d7.h l2/h055.h l3/h061.h asm/a16.h \
		l3/h044.h h062.h l3/h078.h common/d5.h l2/h001.h l3/h029.h \
		l3/h046.h common/d3.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		l3/h080.h h032.h l2/h027.h l3/h052.h h035.h l3/h090.h \
		l3/h086.h l2/h077.h h080.h l3/h076.h l3/h051.h common/d2.h \
		l0/h045.h l1/h025.h l2/h065.h l3/h091.h l3/h062.h asm/a05.h \
		l2/h079.h h050.h l2/h076.h h079.h h078.h l3/h024.h l3/h033.h \
		l0/h017.h l1/h003.h h008.h asm/a06.h l2/h059.h l3/h022.h \
		l0/h094.h l2/h068.h h071.h h075.h l3/h005.h l3/h016.h \
		l1/h065.h l2/h007.h l3/h087.h l3/h025.h asm/a12.h h067.h \
		l3/h008.h asm/a14.h l1/h034.h l2/h090.h h091.h l3/h057.h \
		l3/h042.h h093.h h096.h h098.h l3/h056.h common/d4.h \
		l3/h085.h l3/h031.h asm/a03.h
src/d3/s030.o:	cfg.h ../shared/rel.h rel2.h rel.h l1/h020.h l2/h090.h \
		h091.h l3/h057.h common/d5.h l3/h042.h h093.h h096.h h098.h \
		l3/h056.h l3/h016.h common/d4.h l3/h085.h common/d0.h \
		common/d1.h l3/h031.h h021.h h026.h l2/h093.h h028.h \
		l2/h091.h l2/h001.h l3/h029.h l3/h046.h common/d3.h l2/h032.h \
		l3/h066.h h035.h l3/h090.h l3/h052.h asm/a07.h l1/h030.h \
		l3/h058.h common/d2.h asm/a02.h l3/h030.h l1/h077.h l3/h005.h \
		asm/a05.h common/d7.h l0/h010.h h011.h l1/h006.h l2/h021.h \
		l3/h065.h h024.h l3/h070.h l3/h002.h l2/h041.h h046.h \
		l3/h026.h l3/h033.h l1/h035.h h039.h l2/h069.h l3/h092.h \
		h040.h h044.h l2/h086.h l3/h096.h l3/h048.h l2/h010.h \
		l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h l3/h093.h \
		asm/a19.h common/d6.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h \
		h062.h l3/h078.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		asm/a10.h l3/h077.h asm/a18.h h016.h l2/h081.h h086.h \
		l3/h080.h l2/h002.h l3/h012.h h004.h h005.h l3/h095.h \
		l3/h022.h l3/h083.h asm/a15.h l1/h001.h h006.h l2/h051.h \
		l3/h071.h l3/h006.h cost$$1.h x\#y.h l3/h000.h Mixed.H
src/d3/s031.o:	cfg.h ../shared/rel.h rel2.h rel.h l1/h070.h h075.h \
		l2/h058.h l3/h086.h common/d3.h h063.h h064.h h069.h \
		l3/h092.h l3/h066.h common/d0.h common/d1.h l3/h065.h h068.h \
		h071.h h080.h l3/h076.h l3/h090.h common/d5.h l3/h093.h \
		asm/a19.h common/d6.h common/d7.h l3/h005.h l3/h016.h h079.h \
		h085.h l2/h034.h l3/h040.h h039.h l3/h006.h l3/h048.h \
		l3/h049.h l2/h007.h l3/h087.h l3/h025.h asm/a12.h l2/h048.h \
		h049.h l3/h055.h l1/h035.h l2/h069.h h040.h h044.h l2/h086.h \
		l3/h096.h l3/h070.h l2/h010.h l3/h075.h l1/h057.h h060.h \
		l2/h009.h l3/h045.h l2/h055.h l3/h061.h asm/a16.h l3/h044.h \
		h062.h l3/h078.h l2/h001.h l3/h029.h l3/h046.h l3/h088.h \
		asm/a11.h l2/h053.h l3/h043.h h051.h l3/h071.h common/d4.h \
		l3/h026.h l1/h025.h l2/h065.h l3/h091.h l3/h062.h asm/a05.h \
		l2/h079.h l1/h099.h l2/h082.h l3/h012.h l3/h050.h l2/h027.h \
		l3/h052.h h032.h h035.h l1/h027.h l2/h091.h l3/h057.h \
		l3/h042.h l2/h097.h h099.h l3/h080.h l3/h013.h asm/a03.h \
		l0/h025.h h026.h h030.h l2/h035.h l2/h045.h l3/h033.h \
		l1/h032.h l2/h084.h h088.h l3/h068.h link.h
src/d3/s032.o:	cfg.h ../shared/rel.h rel2.h rel.h l0/h063.h h065.h \
		l2/h085.h l3/h005.h l3/h089.h common/d2.h common/d3.h \
		l1/h039.h l2/h069.h l3/h092.h l3/h066.h common/d0.h \
		common/d1.h h040.h h044.h l2/h086.h l3/h096.h l3/h070.h \
		l3/h048.h l2/h010.h l3/h075.h l1/h057.h h060.h l2/h009.h \
		l3/h045.h l3/h093.h asm/a19.h common/d6.h common/d7.h \
		l2/h055.h l3/h061.h asm/a16.h l3/h044.h h062.h l3/h078.h \
		common/d5.h l2/h001.h l3/h029.h l3/h046.h l3/h088.h asm/a11.h \
		common/d4.h l1/h003.h h008.h l2/h076.h h079.h l3/h090.h \
		h078.h l3/h024.h l3/h033.h l1/h035.h h039.h l2/h053.h \
		l3/h043.h asm/a06.h l0/h050.h l2/h027.h l3/h052.h h032.h \
		h035.h l1/h025.h l2/h065.h l3/h091.h l3/h062.h asm/a05.h \
		l2/h079.h l0/h036.h l1/h065.h l2/h007.h l3/h087.h l3/h025.h \
		asm/a12.h h067.h l2/h068.h h071.h h075.h h080.h l3/h076.h \
		l3/h016.h l3/h008.h asm/a14.h l2/h078.h
src/d3/s033.o:	cfg.h ../shared/rel.h rel2.h rel.h l1/h099.h l2/h082.h \
		l3/h012.h common/d5.h l3/h050.h l2/h027.h l3/h052.h h032.h \
		l3/h066.h common/d0.h common/d1.h h035.h l3/h090.h l1/h003.h \
		l2/h086.h l3/h096.h l3/h070.h h008.h l2/h076.h h079.h \
		common/d3.h h078.h l3/h024.h l3/h033.h l1/h035.h h039.h \
		l2/h069.h l3/h092.h h040.h h044.h l3/h048.h l2/h010.h \
		l3/h075.h l1/h057.h h060.h l2/h009.h l3/h045.h l3/h093.h \
		asm/a19.h common/d6.h common/d7.h l2/h055.h l3/h061.h \
		asm/a16.h l3/h044.h h062.h l3/h078.h l2/h001.h l3/h029.h \
		l3/h046.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h asm/a06.h \
		l1/h072.h h075.h l2/h058.h l3/h086.h h063.h h064.h h069.h \
		l3/h065.h h068.h h071.h h080.h l3/h076.h l3/h005.h l3/h016.h \
		h085.h l2/h034.h l3/h040.h l3/h006.h l3/h049.h l2/h007.h \
		l3/h087.h l3/h025.h asm/a12.h l2/h048.h h049.h l3/h055.h \
		h051.h l3/h071.h common/d4.h l3/h026.h l2/h089.h l3/h080.h \
		asm/a13.h l0/h053.h h056.h l2/h088.h l3/h068.h h059.h \
		l1/h048.h l2/h067.h l3/h009.h l1/h093.h l2/h052.h l3/h030.h \
		l3/h038.h l1/h045.h l2/h028.h h030.h l3/h028.h asm/a01.h \
		l3/h095.h h048.h common/d2.h l1/h067.h l2/h068.h l3/h008.h \
		asm/a14.h s033.c
src/d3/s034.o:	cfg.h ../shared/rel.h rel2.h rel.h l0/h082.h l1/h075.h \
		l2/h058.h l3/h086.h common/d3.h h063.h h064.h h069.h \
		l3/h092.h l3/h066.h common/d0.h common/d1.h l3/h065.h h068.h \
		h071.h h075.h h080.h l3/h076.h l3/h090.h common/d5.h \
		l3/h093.h asm/a19.h common/d6.h common/d7.h l3/h005.h \
		l3/h016.h h079.h h085.h l2/h034.h l3/h040.h h039.h l3/h006.h \
		l3/h048.h l3/h049.h l2/h007.h l3/h087.h l3/h025.h asm/a12.h \
		l2/h048.h h049.h l3/h055.h l1/h035.h l2/h069.h h040.h h044.h \
		l2/h086.h l3/h096.h l3/h070.h l2/h010.h l3/h075.h l1/h057.h \
		h060.h l2/h009.h l3/h045.h l2/h055.h l3/h061.h asm/a16.h \
		l3/h044.h h062.h l3/h078.h l2/h001.h l3/h029.h l3/h046.h \
		l3/h088.h asm/a11.h l2/h053.h l3/h043.h h051.h l3/h071.h \
		common/d4.h l3/h026.h l1/h030.h l3/h058.h common/d2.h \
		asm/a02.h l3/h030.h l0/h048.h l2/h008.h l3/h000.h l3/h032.h \
		l1/h040.h l0/h055.h l1/h073.h h078.h l2/h074.h h076.h \
		l3/h024.h l3/h033.h l2/h092.h l3/h072.h l2/h018.h l3/h020.h \
		l3/h098.h l1/h079.h l1/h089.h l2/h072.h l3/h052.h l2/h083.h \
		l3/h091.h l3/h051.h
src/d3/s035.o:	cfg.h ../shared/rel.h rel2.h rel.h l1/h029.h h031.h \
		h033.h l3/h092.h l2/h089.h l3/h055.h l1/h035.h h039.h \
		l2/h069.h l3/h066.h common/d0.h common/d1.h h040.h h044.h \
		l2/h086.h l3/h096.h l3/h070.h l3/h048.h l2/h010.h l3/h075.h \
		l1/h057.h h060.h l2/h009.h l3/h045.h l3/h093.h asm/a19.h \
		common/d6.h common/d7.h l2/h055.h l3/h061.h asm/a16.h \
		l3/h044.h h062.h l3/h078.h common/d5.h l2/h001.h l3/h029.h \
		l3/h046.h common/d3.h l3/h088.h asm/a11.h l2/h053.h l3/h043.h \
		l3/h080.h h032.h l2/h027.h l3/h052.h h035.h l3/h090.h \
		l3/h086.h l2/h077.h h080.h l3/h076.h l3/h051.h common/d2.h \
		l0/h071.h h074.h h075.h l1/h021.h h026.h l2/h093.h h096.h \
		h098.h l3/h056.h l3/h016.h common/d4.h l3/h085.h l3/h031.h \
		h028.h l2/h091.h l3/h057.h l3/h042.h l2/h032.h l1/h001.h \
		h006.h l2/h021.h l3/h065.h h024.h l3/h002.h l2/h041.h h046.h \
		l3/h026.h l3/h033.h asm/a10.h l3/h077.h asm/a18.h l2/h051.h \
		l3/h071.h l3/h006.h h078.h h079.h l1/h082.h h084.h l2/h085.h \
		l3/h005.h l3/h089.h l2/h054.h l3/h037.h h081.h h086.h \
		l1/h006.h h088.h h091.h l1/h069.h l2/h068.h h071.h l2/h070.h \
		l3/h001.h l2/h018.h l3/h020.h l3/h098.h asm/a13.h l1/h013.h \
		h016.h h021.h l3/h009.h l1/h002.h h007.h h010.h l2/h076.h \
		l3/h024.h l2/h075.h h009.h l2/h049.h h051.h h012.h l2/h020.h \
		h017.h h020.h l2/h090.h h093.h asm/a07.h l2/h088.h l3/h068.h \
		asm/a06.h asm/a15.h l1/h071.h l3/h038.h l0/h092.h l1/h065.h \
		l2/h007.h l3/h087.h l3/h025.h asm/a12.h h067.h l3/h008.h \
		asm/a14.h l1/h056.h h057.h h059.h l2/h028.h h030.h l3/h028.h \
		asm/a01.h l3/h095.h l2/h015.h l3/h041.h l1/h059.h
#ENDUPDATE#
